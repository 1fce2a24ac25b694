#include "game_controls/BrushFollower.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/paint/HitBetween.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/time/Time.h"

using engine::Vec3;

namespace {
constexpr float kOnPath = 1e-4f; // world units: a brush this close was placed at that distance
}

void BrushFollower::LateUpdate() {
    auto* gm = newScripts::GameManager::Instance();
    Vec3 target = restPosition;
    engine::Quat facing = engine::FromToRotation(engine::kUp, glm::normalize(Vec3(-0.35f, 0.9f, 0.5f)));
    const bool playing = gm && gm->currentLevel && gm->currentPath && !gm->isLevelCompleted;
    if (playing) {
        const auto& path = *gm->currentPath;
        const Vec3 p = transform()->position();
        // The controller put the brush at the part's distance along this path; only a brush it
        // put elsewhere (at the start on a press, at the end of the part before) is looked for
        // along the whole path.
        const auto& parts = gm->currentLevel->part;
        const auto i = static_cast<std::size_t>(gm->currentColor);
        float d = i < parts.size() ? std::clamp(parts[i].currentPositionInPath, 0.f, path.length()) : 0.f;
        if (glm::distance(path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop), p) > kOnPath)
            d = path.GetClosestDistanceAlongPath(p);
        Vec3 n = path.GetNormalAtDistance(d, engine::EndOfPathInstruction::Stop);
        if (glm::length(n) < 1e-4f) n = engine::kUp;
        n = glm::normalize(n);
        if (pointA) pointA->SetPosition(p + n * reach);
        if (pointB) pointB->SetPosition(p - n * reach);
        target = p + n * hover;
        // The handle leans away from the surface, up and towards the viewer, as a hand holds it.
        const Vec3 axis = glm::normalize(n * 0.6f + Vec3(-0.35f, 0.9f, 0.5f));
        facing = engine::FromToRotation(engine::kUp, axis);
    }
    if (visual) {
        if (!placed_) {
            visual->SetPosition(target);
            visual->SetRotation(facing);
            placed_ = true;
        } else {
            const float k = 1.f - std::exp(-followRate * engine::Time::deltaTime());
            visual->SetPosition(glm::mix(visual->position(), target, k));
            visual->SetRotation(glm::slerp(visual->rotation(), facing, k));
        }
    }
    if (spray) {
        const bool painting = playing && hitSource && hitSource->enabled();
        if (painting && !spray->isEmitting()) spray->Play();
        if (!painting && spray->isEmitting()) spray->Stop();
    }
}
