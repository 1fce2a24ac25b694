// Base of the pressable widgets (button, toggle, slider, scroll bar, dropdown): the
// interactable flag, the pressed and disabled looks on a target graphic, and press tracking.
//
// A selectable is pressable when it is interactable, enabled, active, and every canvas group
// above it is interactable. Its look follows that every frame, so fading a group in and then
// switching it to interactable (the reward buttons) shows the right tint without extra calls.
#pragma once
#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class RectTransform;

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f; // seconds, unscaled time
};

class Selectable : public MonoBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // The graphic that shows the looks; none: the graphic on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }

    // Pressable now (see above).
    bool IsInteractable() const;
    bool IsPressed() const;
    SelectionState currentSelectionState() const;
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Applies the look at once (no fade).
    void ApplyLook(bool instant);

    bool pointerDown_ = false;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Color shownTint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0;
};

} // namespace engine
