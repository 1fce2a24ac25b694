#include "platform/particles/ParticleService.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace engine {

void ParticleService::Register(ParticleSystem* ps) {
    if (ps && std::none_of(systems_.begin(), systems_.end(), [ps](const auto& r) { return r == ps; }))
        systems_.emplace_back(ps);
}

void ParticleService::Animate(float dt) {
    // By index: a stop notification may wake new systems, which join the list at its end.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* ps = systems_[i].get();
        if (ps && ps->gameObject()->activeInHierarchy()) ps->Simulate(dt);
    }
    std::erase_if(systems_, [](const auto& r) { return !r; });
}

std::vector<ParticleSystem*> ParticleService::Systems() const {
    std::vector<ParticleSystem*> out;
    for (const auto& r : systems_)
        if (auto* ps = r.get()) out.push_back(ps);
    return out;
}

} // namespace engine
