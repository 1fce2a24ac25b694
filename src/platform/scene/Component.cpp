/*
 * Answers a component's questions through its game object, and passes changes of the enabled flag
 * on to the world. Without an object, lookups give null, an empty string or false.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static because the caller receives a reference that must outlive this call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}
const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // The flag is stored first, so SyncComponent already finds the new value.
    enabled_ = value;
    if (Transform* t = transform()) t->MarkUiChanged();
    if (gameObject()) gameObject()->world().SyncComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

} // namespace engine
