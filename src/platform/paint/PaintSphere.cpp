/*
 * Holds the brush's settings within usable ranges and turns them into a stamp for PaintService.
 */
#include "platform/paint/PaintSphere.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/PaintService.h"
#include "platform/scene/GameObject.h"

namespace engine {

// NaN and infinity are caught before the clamp and become 0, a radius with which PaintSpheres
// paints nothing.
void PaintSphere::SetRadius(float r) { radius_ = std::isfinite(r) ? std::max(0.f, r) : 0.f; }
void PaintSphere::SetHardness(float h) { hardness_ = std::isfinite(h) ? Clamp01(h) : 1.f; }
void PaintSphere::SetOpacity(float o) { opacity_ = std::isfinite(o) ? Clamp01(o) : 0.f; }

SphereStamp PaintSphere::StampAt(Vec3 worldPoint) const {
    SphereStamp s;
    s.center = worldPoint;
    s.radius = radius_;
    s.color = color_;
    s.hardness = hardness_;
    s.opacity = opacity_;
    s.blendMode = blendMode_;
    return s;
}

int PaintSphere::PaintAt(std::span<const Vec3> worldPoints) {
    if (!isActiveAndEnabled() || worldPoints.empty()) return 0;
    // The first point only fills the stamp's centre; PaintSpheres picks the meshes in reach by the
    // whole span.
    return gameObject()->world().Service<PaintService>().PaintSpheres(StampAt(worldPoints[0]), worldPoints,
                                                                      layerMask_);
}

} // namespace engine
