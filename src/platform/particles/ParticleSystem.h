// A CPU particle system component: emission by rate and bursts, lifetime, speed, size, start
// colour, gravity, local or world simulation, a particle cap, and a stopped notification.
//
// Stepped in the world's Animate phase (ParticleService) while its object is active;
// an inactive system keeps its particles and resumes where it was. Playback:
//   Play()  starts a run (nothing when already playing). A system with playOnAwake plays when
//           its object becomes active.
//   A run emits for main.duration seconds (for ever with main.loop), then its particles live
//   out their lifetimes; Stop() ends emission at once. When the last particle of a run that
//   emits no more has died, the system is stopped and onStopped is called, once per run, in
//   the step that finds it empty (so after Stop(true), at the next step). A run started
//   during a frame begins counting in the next frame, as tweens do.
// Live particles can be copied out (GetParticles), changed and written back (SetParticles):
// the coin burst flies its particles to the counter that way.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/particles/ParticleTypes.h"
#include "platform/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSystemDef& def);
    ~ParticleSystem() override = default;

    MainModule& main() { return def_.main; }
    const MainModule& main() const { return def_.main; }
    EmissionModule& emission() { return def_.emission; }
    ShapeModule& shape() { return def_.shape; }
    const ParticleSystemDef& def() const { return def_; }
    void SetDef(const ParticleSystemDef& def);

    void Play();
    // Ends emission; with clear the live particles go too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now, whatever the playback state.
    void Emit(int count);

    // True from Play() until the run has ended (Stop() ends it at once, a natural end when its
    // last particle dies).
    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return emitting_; }
    // No run and no live particle.
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    // Copies the live particles to the front of out (growing it when it is too small, never
    // shrinking it) and returns how many there are.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first count of in (count is clamped to in's size
    // and to main.maxParticles); a particle written back with no lifetime left dies at the
    // next step.
    void SetParticles(const std::vector<Particle>& in, int count);
    const std::vector<Particle>& particles() const { return particles_; }

    // Called when a run has ended and its last particle has died.
    std::function<void()> onStopped;

    // One simulation step of dt seconds (the service calls it; tests may too).
    void Simulate(float dt);

protected:
    void EngineAwake() override;
    void EngineEnable() override;

private:
    enum class State { Stopped, Playing, Stopping };
    void EmitOne();
    void Emission(float dt);
    float Random01();
    Vec3 Gravity() const;

    ParticleSystemDef def_;
    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    std::vector<bool> burstFired_;
    std::uint64_t playFrame_ = 0;
    bool playFresh_ = false;
    std::uint64_t rng_ = 0;
};

} // namespace engine
