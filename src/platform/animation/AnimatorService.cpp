#include "platform/animation/AnimatorService.h"

#include <algorithm>

namespace engine {

void AnimatorService::Register(Animator* a) {
    if (a && std::none_of(animators_.begin(), animators_.end(), [a](const auto& r) { return r == a; }))
        animators_.emplace_back(a);
}

void AnimatorService::Animate(float dt) {
    // By index: a setter may wake new animators, which join at the end.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled()) a->Step(dt);
    }
    std::erase_if(animators_, [](const auto& r) { return !r; });
}

} // namespace engine
