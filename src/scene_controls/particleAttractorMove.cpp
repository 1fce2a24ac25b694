#include "scene_controls/particleAttractorMove.h"

#include <algorithm>

#include "platform/base/Check.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace {

constexpr float kCallbackDelay = 0.5f;
constexpr float kSpeedGrowth = 2.f; // units per second, per second

// Owned by the burst: destroying the copy before the delay ends drops the call-back with it.
engine::Coroutine CallBackLater(engine::Ref<particleAttractorMove> self) {
    co_await engine::WaitForSeconds{kCallbackDelay};
    if (self && self->Callback) {
        auto fn = self->Callback; // the call-back may load a scene or replace itself
        fn();
    }
}

} // namespace

void particleAttractorMove::Start() {
    ps = GetComponent<engine::ParticleSystem>();
    SM_CHECK_SAY_OR_RETURN(ps, "particleAttractorMove: no particle system on " + gameObject()->name(), );
    // Keeps a handler the system already had: the burst listens, it does not take over.
    ps->onStopped = [self = engine::Ref<particleAttractorMove>(this), before = std::move(ps->onStopped)] {
        if (before) before();
        if (self) self->StartCoroutine(CallBackLater(self));
    };
}

void particleAttractorMove::Update() {
    const float dt = engine::Time::deltaTime();
    if (ps) {
        m_Particles.assign(static_cast<std::size_t>(std::max(ps->main().maxParticles, 0)),
                           engine::Particle{});
        numParticlesAlive = ps->GetParticles(m_Particles);
        // Without a target the coins have nowhere to go; they keep flying as emitted.
        if (target) {
            const float step = speed * dt;
            const engine::Vec3 goal = target->position();
            for (int i = 0; i < numParticlesAlive; ++i)
                m_Particles[i].position = engine::MoveTowards(m_Particles[i].position, goal, step);
            ps->SetParticles(m_Particles, numParticlesAlive);
        }
    }
    if (autoIncrementeSpeed) speed += kSpeedGrowth * dt;
}

void particleAttractorMove::SetCount(int /*count*/) {}
