// Steps every particle system of a world in its Animate phase, in the order they woke up.
#pragma once
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/World.h"

namespace engine {

class ParticleService : public WorldService {
public:
    void Animate(float dt) override;
    void Register(ParticleSystem* ps);
    // Systems of the world that still exist (tests, the renderer).
    std::vector<ParticleSystem*> Systems() const;

private:
    // Handles, so a destroyed system simply drops out; nothing has to unregister.
    std::vector<Ref<ParticleSystem>> systems_;
};

} // namespace engine
