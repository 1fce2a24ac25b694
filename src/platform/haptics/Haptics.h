// Haptic feedback: light, medium and success pulses behind one on/off switch.
//
// The switch belongs to the run, not to a scene: it lives in a WorldService, survives scene
// loads and is not saved (the player turns it off again after a restart). Pulses requested
// while it is off never reach the back end. The back end is the platform's vibrator (a gamepad
// rumble on a desktop, when the desktop backend installs one); without one, pulses go nowhere.
#pragma once
#include <memory>

#include "platform/scene/World.h"

namespace engine {

enum class HapticPulse { Light, Medium, Success };

const char* ToString(HapticPulse p);

class HapticBackend {
public:
    virtual ~HapticBackend() = default;
    virtual void Play(HapticPulse pulse) = 0;
};

class HapticsService : public WorldService {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    void SetBackend(std::unique_ptr<HapticBackend> backend) { backend_ = std::move(backend); }
    HapticBackend* backend() const { return backend_.get(); }
    void Play(HapticPulse pulse) {
        if (enabled_ && backend_) backend_->Play(pulse);
    }

private:
    bool enabled_ = true;
    std::unique_ptr<HapticBackend> backend_;
};

// The calls of the game, on the current world's service.
class Haptics {
public:
    static HapticsService& Service() { return World::Current().Service<HapticsService>(); }
    static void Light() { Service().Play(HapticPulse::Light); }
    static void Medium() { Service().Play(HapticPulse::Medium); }
    static void Success() { Service().Play(HapticPulse::Success); }
    static bool enabled() { return Service().enabled(); }
    static void SetEnabled(bool on) { Service().SetEnabled(on); }
};

} // namespace engine
