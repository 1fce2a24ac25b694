#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UiService.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    // The listeners may destroy this button (a popup closing itself): the world stays.
    World* world = World::CurrentOrNull();
    const Ref<Button> self(this);
    onClick.Invoke();
    if (world && self) world->Service<UiService>().buttonPressed.Invoke(*this);
}

void Button::OnPointerClick(PointerEventData& /*e*/) { Press(); }

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (pressScale_ != 1.f && IsInteractable()) {
        // The scale at the start of the dip is what the spring returns to, so a bump tween
        // running on the button keeps its own scale between presses.
        if (!animating_) baseScale_ = transform()->localScale();
        animating_ = true;
    }
}

void Button::OnPointerUp(PointerEventData& e) { Selectable::OnPointerUp(e); }

void Button::Update() {
    Selectable::Update();
    if (!animating_) return;
    const float target = IsPressed() ? pressScale_ : 1.f;
    // A stiff, lightly damped spring: a quick dip and a small overshoot on release. One step of
    // it is stable only up to about 1/30 s, so a long frame (a slow phone, a headless run at
    // 0.1 s a frame) takes several short ones instead of blowing the button up.
    const float stiffness = 900.f, damping = 28.f, maxStep = 1.f / 120.f;
    for (float left = std::min(Time::unscaledDeltaTime(), 0.05f); left > 0; left -= maxStep) {
        const float dt = std::min(left, maxStep);
        bounceVel_ += ((target - bounce_) * stiffness - bounceVel_ * damping) * dt;
        bounce_ += bounceVel_ * dt;
    }
    if (!IsPressed() && std::fabs(bounce_ - 1.f) < 0.002f && std::fabs(bounceVel_) < 0.02f) {
        bounce_ = 1.f;
        bounceVel_ = 0.f;
        animating_ = false;
    }
    transform()->SetLocalScale(baseScale_ * bounce_);
}

void Button::OnDisable() {
    Selectable::OnDisable();
    if (animating_) {
        transform()->SetLocalScale(baseScale_);
        animating_ = false;
        bounce_ = 1.f;
        bounceVel_ = 0.f;
    }
}

} // namespace engine
