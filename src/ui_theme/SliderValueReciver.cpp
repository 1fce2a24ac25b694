/*
 * Copies the source slider's value into its own slider by polling, so a change made to its own
 * slider lasts until the next update.
 */
#include "ui_theme/SliderValueReciver.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

using namespace engine;

void SliderValueReciver::Start() {
    if (!GetComponent<Slider>() || !SliderController || !SliderController->GetComponent<Slider>())
        Log::Line("SliderValueReciver: " + gameObject()->name() +
                  " needs its own slider and a source slider");
}

void SliderValueReciver::Update() {
    auto* own = GetComponent<Slider>();
    auto* source = SliderController ? SliderController->GetComponent<Slider>() : nullptr;
    // A missing slider is reported once at start and passed over silently here.
    if (!own || !source) return;
    SliderValue = source->value();
    own->SetValue(SliderValue);
}
