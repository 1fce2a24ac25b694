// A pressable button: onClick listeners run when a press that began on the button is
// released over it while the button is pressable. With pressScale below 1 the button dips
// to that scale while held and springs back on release (the game's chunky button feel).
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // 1 (the default) leaves the scale alone.
    float pressScale() const { return pressScale_; }
    void SetPressScale(float s) { pressScale_ = s; }

    // Runs the listeners as a click would, when pressable.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    float pressScale_ = 1.f;
    float bounce_ = 1.f; // current factor on the base scale
    float bounceVel_ = 0.f;
    bool animating_ = false;
    Vec3 baseScale_{1};
};

// Calls (owner->*operation)() on each click of button while owner lives (the button may
// outlive it); nothing without a button.
template <typename T>
void CallOnClick(const Ref<Button>& button, const Ref<T>& owner, void (T::*operation)()) {
    if (button)
        button->onClick.AddListener([owner, operation] {
            if (owner) (owner.get()->*operation)();
        });
}

} // namespace engine
