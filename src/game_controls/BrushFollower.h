// The brush rig around the controller's `brush`: the hit source's two points ride on it along
// the current path's surface normal, so that their segment crosses the part's surface at the
// brush, wherever on the shoe the path runs (a line fixed along the view would meet the near side
// of the shoe while the path runs on its far side); the visible brush hovers above the surface
// there and the paint spray runs while the hit source paints. The tip is the brush control's
// (BrushManager), which tests the same segment.
//
// Runs in LateUpdate: after the controller moved `brush` in Update and before the painting
// service's hit sources paint (after every LateUpdate), so each frame paints where the brush
// is in that frame.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class HitBetween;
class ParticleSystem;
} // namespace engine

class BrushFollower : public engine::MonoBehaviour {
public:
    engine::Ref<engine::HitBetween> hitSource;
    engine::Ref<engine::Transform> pointA;
    engine::Ref<engine::Transform> pointB;
    engine::Ref<engine::Transform> visual;
    engine::Ref<engine::ParticleSystem> spray;
    // Half the hit segment, world units.
    float reach = 0.12f;
    // Height of the visible brush's bristles above the surface.
    float hover = 0.05f;
    // How fast the visible brush catches up (1/s); the points never lag.
    float followRate = 25.f;
    // Where the visible brush waits while no level is played: below the view.
    engine::Vec3 restPosition{0.6f, -3.2f, 1.6f};

    void LateUpdate() override;

private:
    bool placed_ = false;
};
