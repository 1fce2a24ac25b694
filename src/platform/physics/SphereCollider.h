// A sphere collider. It stays round under any scale: its world radius is the radius times
// the largest axis scale of its object, as on the big engines.
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r);

    Vec3 worldCenter() const;
    float worldRadius() const;
    Bounds worldBounds() const override;
    bool RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    Vec3 center_{0};
    float radius_ = 0.5f;
};

} // namespace engine
