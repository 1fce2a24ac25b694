/*
 * Copies one way in each Update, so a value set directly on this slider is overwritten at the next
 * one.
 */
#include "ui_theme/SliderValueReciver.h"

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

using namespace engine;

void SliderValueReciver::Start() {
    SM_CHECK_SAY(GetComponent<Slider>() && SliderController && SliderController->GetComponent<Slider>(),
                 "SliderValueReciver: " + gameObject()->name() + " needs its own slider and a source slider");
}

void SliderValueReciver::Update() {
    auto* own = GetComponent<Slider>();
    auto* source = SliderController ? SliderController->GetComponent<Slider>() : nullptr;
    // Start has already reported a missing slider; skipping quietly here avoids a message every
    // frame.
    if (!own || !source) return;
    SliderValue = source->value();
    own->SetValue(SliderValue);
}
