// A hit source between two points: while enabled, each frame it finds where the segment from
// pointA to pointB first meets an enabled paintable mesh and paints there with its brushes.
//
// Runs in the painting service's AfterLateUpdate (after every LateUpdate, before rendering).
// Brushes are the enabled PaintSphere components on this object and its children, looked up
// once and kept (the hit cache); ClearHitCache makes the next frame look again and forget the
// last hit. The connector joins the previous frame's hit to the new one with extra stamps
// spaced connectorSpacing x the brush radius apart, so a fast stroke leaves no gap; a frame's
// stamps are one application (each texel blended once per frame). The connector breaks when
// the segment misses, when the source is disabled, and on ResetConnector.
#pragma once
#include <span>
#include <vector>

#include "platform/paint/PaintService.h"
#include "platform/paint/PaintSphere.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

class HitBetween : public Behaviour {
public:
    Ref<Transform> pointA;
    Ref<Transform> pointB;

    int layerMask() const { return layerMask_; }
    void SetLayerMask(int mask) { layerMask_ = mask; }
    bool connectHits() const { return connectHits_; }
    void SetConnectHits(bool on) { connectHits_ = on; }
    // Distance between connector stamps as a share of the brush radius (below 2 leaves no gap).
    float connectorSpacing() const { return connectorSpacing_; }
    void SetConnectorSpacing(float share);
    // Most stamps one frame's connector lays; a longer jump spaces them wider.
    int maxConnectorStamps() const { return maxConnectorStamps_; }
    void SetMaxConnectorStamps(int n) { maxConnectorStamps_ = n < 1 ? 1 : n; }

    // The next hit starts a new stroke instead of joining the last one.
    void ResetConnector() { hasLast_ = false; }
    // Forgets the brushes found and the last hit; both are looked up again.
    void ClearHitCache();

    bool hasHit() const { return hasHit_; }
    const PaintHit& lastHit() const { return hit_; }
    // The stamps the last hit painted (the connector's points up to the hit), as one application.
    std::span<const Vec3> lastStamps() const { return stamps_; }

    // This frame's work (the frame calls it while the source is enabled and active).
    void HitNow();

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    int layerMask_ = -1;
    bool connectHits_ = true;
    float connectorSpacing_ = 0.5f;
    int maxConnectorStamps_ = 128;
    bool hasLast_ = false;
    Vec3 last_{0};
    bool hasHit_ = false;
    PaintHit hit_;
    std::vector<Ref<PaintSphere>> brushes_;
    std::vector<Vec3> stamps_; // this frame's connector points
};

} // namespace engine
