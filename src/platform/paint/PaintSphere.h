// A sphere brush: world radius, colour, edge hardness, opacity and blend mode.
//
// Hit sources paint with the enabled brushes on their own object (and its children); a
// brush can also be applied directly at a world point.
#pragma once
#include <span>

#include "platform/base/Color.h"
#include "platform/paint/PaintTypes.h"
#include "platform/scene/Component.h"

namespace engine {

class PaintSphere : public Behaviour {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float hardness() const { return hardness_; }
    void SetHardness(float h);
    float opacity() const { return opacity_; }
    void SetOpacity(float o);
    PaintBlendMode blendMode() const { return blendMode_; }
    void SetBlendMode(PaintBlendMode m) { blendMode_ = m; }
    // Paintables on layers outside the mask receive nothing from this brush.
    int layerMask() const { return layerMask_; }
    void SetLayerMask(int mask) { layerMask_ = mask; }

    SphereStamp StampAt(Vec3 worldPoint) const;
    // Paints every enabled paintable mesh within reach of the point; nothing while this brush
    // is disabled. Returns the texels changed.
    int PaintAt(Vec3 worldPoint) { return PaintAt(std::span<const Vec3>(&worldPoint, 1)); }
    // Stamps at several points as one application: each texel is blended once.
    int PaintAt(std::span<const Vec3> worldPoints);

private:
    float radius_ = 0.1f;
    Color color_ = Color::White();
    float hardness_ = 1;
    float opacity_ = 1;
    PaintBlendMode blendMode_ = PaintBlendMode::Replace;
    int layerMask_ = -1;
};

} // namespace engine
