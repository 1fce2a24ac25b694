/*
 * Works out a widget's state from its flags, canvas groups, press and selection, and fades the
 * target graphic's tint to match. The state is computed afresh on each query; just the press flag
 * and the fade's progress persist between frames. Update drives the fade, while pointer events and
 * OnEnable apply the look straight away.
 */
#include "platform/ui/Selectable.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    if (auto* g = targetGraphic_.get()) return g;
    return GetComponent<Graphic>();
}

RectTransform* Selectable::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    return GroupStateAt(transform()).interactable;
}

// The pointer must still be over the rectangle: sliding off during a press drops the pressed look,
// and sliding back restores it.
bool Selectable::IsPressed() const {
    if (!pointerDown_ || !IsInteractable()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt) return true;
    const Vec3 p = Input::mousePosition();
    return rt->ContainsScreenPoint({p.x, p.y});
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: disabled beats pressed, and pressed beats selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    ApplyLook(false);
}

void Selectable::OnPointerUp(PointerEventData& /*e*/) {
    // Cleared without an interactable check, so a widget disabled during a press does not stay
    // pressed.
    pointerDown_ = false;
    ApplyLook(false);
}

void Selectable::OnEnable() { ApplyLook(true); }

void Selectable::OnDisable() {
    pointerDown_ = false;
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

void Selectable::Update() { ApplyLook(false); }

void Selectable::ApplyLook(bool instant) {
    if (transition_ != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color want = colors_.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Pressed:
        want = colors_.pressedColor;
        break;
    case SelectionState::Selected:
        want = colors_.selectedColor;
        break;
    case SelectionState::Disabled:
        want = colors_.disabledColor;
        break;
    }
    const float m = colors_.colorMultiplier;
    // The multiplier scales alpha along with the colour channels.
    want = {want.r * m, want.g * m, want.b * m, want.a * m};
    if (instant || colors_.fadeDuration <= 0) {
        shownTint_ = fadeFrom_ = fadeTo_ = want;
        // Marks the fade as finished, so the next frame does not start one.
        fadeTime_ = colors_.fadeDuration;
        g->SetTint(want);
        return;
    }
    // Compares with the fade's target, not the shown tint, so a running fade is not restarted each
    // frame. A new target starts from the tint now on screen, which avoids a jump when the state
    // changes halfway.
    if (!(want == fadeTo_)) {
        fadeFrom_ = shownTint_;
        fadeTo_ = want;
        fadeTime_ = 0;
    }
    if (fadeTime_ < colors_.fadeDuration) {
        // With a duration of 0.1 and frames of 0.02 seconds, the first call already shows a fifth
        // of the fade.
        fadeTime_ += Time::unscaledDeltaTime();
        shownTint_ = Color::Lerp(fadeFrom_, fadeTo_, fadeTime_ / colors_.fadeDuration);
    } else {
        shownTint_ = fadeTo_;
    }
    g->SetTint(shownTint_);
}

} // namespace engine
