// An on/off switch: a click flips isOn, shows or hides its graphic (the check mark) and tells
// onValueChanged listeners.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    // Shown while on (faded with its renderer alpha, so its own colour stays untouched).
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    void ShowState();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

} // namespace engine
