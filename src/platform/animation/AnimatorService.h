// Steps every animator of a world in its Animate phase, in the order they woke up.
#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/World.h"

namespace engine {

class AnimatorService : public WorldService {
public:
    void Animate(float dt) override;
    void Register(Animator* a);

private:
    // Handles, so a destroyed animator simply drops out; nothing has to unregister.
    std::vector<Ref<Animator>> animators_;
};

} // namespace engine
