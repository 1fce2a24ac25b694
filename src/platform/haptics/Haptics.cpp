/*
 * Maps each pulse to a fixed name; a value outside the enum reads as "Light".
 */
#include "platform/haptics/Haptics.h"

namespace engine {

const char* ToString(HapticPulse p) {
    switch (p) {
    case HapticPulse::Light:
        return "Light";
    case HapticPulse::Medium:
        return "Medium";
    case HapticPulse::Success:
        return "Success";
    }
    return "Light";
}

} // namespace engine
