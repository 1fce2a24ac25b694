// Clips everything below it to its rectangle (a scroll view's viewport). Clipping is done per
// fragment against the screen rectangle, so masked and unmasked elements still batch
// together; elements entirely outside are not drawn and cannot be pressed.
#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class RectMask2D : public Behaviour {
protected:
    void EngineAwake() override {
        if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetUiMask(this, true);
    }
    void EngineDestroy() override {
        if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetUiMask(this, false);
    }
};

} // namespace engine
