// The world service that owns and advances a world's tweens (in the AfterUpdate phase).
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenManager : public WorldService {
public:
    void AfterUpdate(float dt) override;

    void Add(std::shared_ptr<detail::TweenState> s);
    int KillTarget(const Ref<Object>& target, bool complete);
    bool IsTweening(const Ref<Object>& target) const;
    void KillAll();
    // Tweens still running (killed and finished ones are gone).
    std::size_t ActiveCount() const;

    // Ends a tween: the final value and callback first when complete and its target lives.
    static void Finish(detail::TweenState& s, bool complete);

private:
    void Step(detail::TweenState& s, float dt);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    // Tweens made while the list is being advanced join it afterwards.
    std::vector<std::shared_ptr<detail::TweenState>> pending_;
    bool advancing_ = false;
};

} // namespace engine
