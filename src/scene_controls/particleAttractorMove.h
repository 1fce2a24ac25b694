// The coin burst: flies the particles of the particle system on its own object towards
// `target` and calls `Callback` half a second after the system has stopped. The victory
// screen's rewards load the next level through that call-back, so the burst's templates must
// simulate in world space and stop by themselves.
//
// The flight speed grows while the copy lives (5 + 2t units per second with the defaults); a
// particle closer than one frame's step lands exactly on the target and stays there.
#pragma once
#include <functional>
#include <vector>

#include "platform/particles/ParticleTypes.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class ParticleSystem;
}

class particleAttractorMove : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    float speed = 5;                // world units per second
    std::function<void()> Callback; // may be empty
    bool autoIncrementeSpeed = true;

    void Start() override;
    void Update() override;
    // The daily reward's burst hands its amount over; the burst shows the same coins whatever
    // the amount.
    void SetCount(int count);

private:
    engine::Ref<engine::ParticleSystem> ps;
    std::vector<engine::Particle> m_Particles;
    int numParticlesAlive = 0;
};
