#include "ui_theme/SliderValueSender.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// A slider's range is the scene's to choose; a value past the 32-bit range (or not a number)
// shows the nearest integer there instead of being converted out of range.
std::string TruncatedText(float v) {
    if (std::isnan(v)) return "0";
    constexpr double lo = std::numeric_limits<std::int32_t>::min(),
                     hi = std::numeric_limits<std::int32_t>::max();
    const double t = std::trunc(static_cast<double>(v));
    return std::to_string(static_cast<std::int32_t>(t < lo ? lo : (t > hi ? hi : t)));
}

} // namespace

void SliderValueSender::Start() {
    SM_CHECK_SAY(GetComponent<Slider>() && SliderValueTarget && SliderValueTarget->GetComponent<Text>(),
                 "SliderValueSender: " + gameObject()->name() + " needs its own slider and a target label");
}

void SliderValueSender::Update() {
    auto* own = GetComponent<Slider>();
    auto* label = SliderValueTarget ? SliderValueTarget->GetComponent<Text>() : nullptr;
    if (!own || !label) return;
    SliderValue = own->value();
    label->SetText(TruncatedText(SliderValue));
}
