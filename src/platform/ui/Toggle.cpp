/*
 * Keeps an on/off flag, its graphic's alpha and its listeners in step; clicks go through SetIsOn,
 * so they notify.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool v) {
    if (v == isOn_) return;
    isOn_ = v;
    ShowState();
    // Invoked last, so a listener reading isOn() gets the new state.
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool v) {
    isOn_ = v;
    ShowState();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.get()) g->SetRendererAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

} // namespace engine
