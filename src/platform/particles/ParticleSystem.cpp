/*
 * Keeps the playback state of a particle system and steps its particles. Play() and Stop() mostly
 * set flags that Simulate() reads. Simulate() moves and ages the live particles, trims them to the
 * cap, lets Emission() add new ones, and only then checks whether the run has ended. Emission()
 * turns elapsed time into counts, and EmitOne() turns random draws into a single particle. The
 * draws come from rng_, so their order decides what a seeded system looks like.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};
// A long frame of a looping system replays at most this many cycles; the cap on particles
// makes more pointless.
constexpr int kMaxCyclesPerStep = 64;

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Systems draw their own numbers: particles must not shift the game's random sequence.
std::uint64_t NextAutoSeed() {
    // One counter serves the whole process, so an automatic seed depends on how many were handed
    // out before it.
    static std::uint64_t counter = 0x5EED;
    return SplitMix(counter);
}

// Answers 0 without a current world, so a Play() and a first step made there count as the same
// frame.
std::uint64_t CurrentFrame() {
    World* w = World::CurrentOrNull();
    return w ? w->clock().frameCount : 0;
}

} // namespace

ParticleSystem::ParticleSystem(const ParticleSystemDef& def) { SetDef(def); }

// Restarts the random sequence and marks every burst unfired, but leaves the live particles, the
// state and time_ alone: a running system carries on under the new settings.
void ParticleSystem::SetDef(const ParticleSystemDef& def) {
    def_ = def;
    rng_ = def.randomSeed ? def.randomSeed : NextAutoSeed();
    burstFired_.assign(def_.emission.bursts.size(), false);
}

void ParticleSystem::EngineAwake() {
    // A default-constructed system never went through SetDef(), so its rng_ is still 0, which
    // stands for "not seeded yet".
    if (!rng_) rng_ = NextAutoSeed();
    gameObject()->world().Service<ParticleService>().Register(this);
}

void ParticleSystem::EngineEnable() {
    if (def_.main.playOnAwake) Play();
}

// The shift keeps the top 24 bits and the factor is 1 / 2^24, so each value fits a float exactly
// and stays below 1.
float ParticleSystem::Random01() { return static_cast<float>(SplitMix(rng_) >> 40) * (1.f / 16777216.f); }

// Called while Stopping, this starts a new run among the old particles; the earlier run then gets
// no onStopped of its own.
void ParticleSystem::Play() {
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    burstFired_.assign(def_.emission.bursts.size(), false);
    playFrame_ = CurrentFrame();
    playFresh_ = true;
}

void ParticleSystem::Stop(bool clear) {
    // The state goes to Stopping even when the particles are cleared; Simulate() makes the final
    // change to Stopped, so the notification comes from one place.
    if (state_ == State::Playing) state_ = State::Stopping;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    if (out.size() < particles_.size()) out.resize(particles_.size());
    std::copy(particles_.begin(), particles_.end(), out.begin());
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    const int cap = std::max(def_.main.maxParticles, 0);
    // The cap is floored at 0 so that clamp's upper bound is never below its lower one. Count 50
    // with 30 entries and a cap of 20 copies 20.
    count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), cap));
    particles_.assign(in.begin(), in.begin() + count);
}

Vec3 ParticleSystem::Gravity() const {
    const Vec3 g = kGravity * def_.main.gravityModifier;
    if (def_.main.simulationSpace == ParticleSystemSimulationSpace::World) return g;
    // Local particles move in the object's axes, so the world's down has to be turned into them.
    return transform()->InverseTransformDirection(g);
}

void ParticleSystem::EmitOne() {
    const auto& m = def_.main;
    // Tested before any draw, so a particle refused by the cap uses up no random numbers.
    if (particleCount() >= m.maxParticles) return;

    Vec3 pos{0};
    Vec3 dir{0, 0, 1};
    const auto& s = def_.shape;
    if (s.enabled) {
        switch (s.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // A uniform direction, then a radius that fills the ball evenly.
            const float z = Random01() * 2.f - 1.f;
            const float a = Random01() * 6.2831853f;
            const float r = std::sqrt(std::max(0.f, 1.f - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            // Folding the lower half upwards keeps the directions evenly spread over the half that
            // remains.
            if (s.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
            // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands
            // at half the radius, which encloses an eighth of the ball.
            pos = dir * (s.radius * std::cbrt(Random01()));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            const float a = Random01() * 6.2831853f;
            // Area grows with the square of the radius, so a draw of 0.25 gives half the radius.
            const float rho = std::sqrt(Random01());
            const Vec2 rim{std::cos(a), std::sin(a)};
            pos = Vec3(rim * (rho * s.radius), 0);
            // Particles lean outwards by as much of the rim angle as they sit off the axis.
            const float tilt = glm::radians(std::clamp(s.angle, 0.f, 90.f)) * rho;
            dir = {rim.x * std::sin(tilt), rim.y * std::sin(tilt), std::cos(tilt)};
            break;
        }
        case ParticleSystemShapeType::Box:
            pos = (Vec3(Random01(), Random01(), Random01()) - Vec3(0.5f)) * s.scale;
            break;
        }
    }

    Particle p;
    // Each Evaluate() gets a draw even when its setting is constant, so switching modes does not
    // shift the later draws.
    p.startLifetime = m.startLifetime.Evaluate(Random01());
    p.remainingLifetime = p.startLifetime;
    p.startSize = m.startSize.Evaluate(Random01());
    p.startColor = m.startColor.Evaluate(Random01());
    const float speed = m.startSpeed.Evaluate(Random01());
    if (m.simulationSpace == ParticleSystemSimulationSpace::World) {
        pos = transform()->TransformPoint(pos);
        dir = transform()->TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * speed;
    particles_.push_back(p);
}

void ParticleSystem::Emission(float dt) {
    const auto& m = def_.main;
    const auto& e = def_.emission;
    // emission() hands out a mutable reference, so the burst list may have changed length since
    // the last step.
    if (burstFired_.size() != e.bursts.size()) burstFired_.resize(e.bursts.size(), false);
    const float duration = std::max(m.duration, 0.f);
    float remaining = dt;
    for (int cycle = 1;; ++cycle) {
        const float step = std::min(remaining, duration - time_);
        time_ += step;
        remaining -= step;
        if (e.enabled) {
            // The fraction carries over between steps: at rate 10 and steps of 0.016 s each adds
            // 0.16, the seventh reaches 1.12, emits one particle and keeps 0.12.
            rateCarry_ += std::max(e.rateOverTime.Evaluate(Random01()), 0.f) * step;
            const int n = static_cast<int>(rateCarry_);
            rateCarry_ -= static_cast<float>(n);
            Emit(n);
            // A long frame still fires every burst it passes.
            for (std::size_t i = 0; i < e.bursts.size(); ++i)
                if (!burstFired_[i] && e.bursts[i].time <= time_) {
                    burstFired_[i] = true;
                    Emit(e.bursts[i].count);
                }
        }
        if (time_ < duration) return;
        // A looping cycle of zero length would never use up any time, so it ends like a single
        // run, after firing its bursts at time 0.
        if (!m.loop || duration <= 0.f) {
            emitting_ = false;
            return;
        }
        time_ = 0;
        burstFired_.assign(e.bursts.size(), false);
        // With a duration of 1, a step of 2.5 s runs as 1, 1 and 0.5. Time left after the last
        // permitted cycle is dropped.
        if (remaining <= 0.f || cycle == kMaxCyclesPerStep) return;
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN becomes 0 along with negative values.
    if (!(dt >= 0.f)) dt = 0;
    if (playFresh_) {
        playFresh_ = false;
        // A run started during this frame begins now; the frame's time passed before it.
        if (playFrame_ == CurrentFrame()) dt = 0;
    }

    // Existing particles move before emission, so one emitted below keeps its full lifetime and
    // start position until the next step.
    if (!particles_.empty()) {
        const Vec3 dv = Gravity() * dt;
        for (auto& p : particles_) {
            p.remainingLifetime -= dt;
            p.velocity += dv;
            p.position += p.velocity * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0.f); });
    }
    const int cap = std::max(def_.main.maxParticles, 0);
    if (particleCount() > cap) particles_.resize(static_cast<std::size_t>(cap));

    if (emitting_) Emission(dt);

    const bool ended = state_ == State::Stopping || (state_ == State::Playing && !emitting_);
    if (ended && particles_.empty()) {
        // Set before the handler runs, so that a Play() inside it starts a new run instead of
        // being ignored.
        state_ = State::Stopped;
        if (onStopped) {
            auto fn = onStopped; // the handler may replace itself
            fn();
        }
    }
}

} // namespace engine
