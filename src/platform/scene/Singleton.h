// The game's singletons: the first registered component stays; a second one destroys its own
// game object; the slot (a weak handle) reads as none once the registered one is destroyed.
#pragma once
#include "platform/scene/World.h"

namespace engine {

// Returns true when self became (or already is) the registered instance.
template <typename T>
bool RegisterSingleton(Ref<T>& slot, T* self) {
    if (slot && slot.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

} // namespace engine
