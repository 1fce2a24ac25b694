// A haptics back end that remembers the pulses it was asked to play.
#pragma once
#include <vector>

#include "platform/haptics/Haptics.h"

namespace smtest {
using namespace engine;

class RecordingHaptics : public HapticBackend {
public:
    void Play(HapticPulse pulse) override { played.push_back(pulse); }
    std::vector<HapticPulse> played;

    // Installs a recorder on the current world's haptics and returns it (owned by the service).
    static RecordingHaptics& Install() {
        auto r = std::make_unique<RecordingHaptics>();
        auto& ref = *r;
        Haptics::Service().SetBackend(std::move(r));
        return ref;
    }
};

} // namespace smtest
