// A box collider: an axis-aligned box in its object's local space, placed by the transform.
#pragma once
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) { size_ = glm::abs(s); }

    Bounds worldBounds() const override;
    bool RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    Vec3 center_{0};
    Vec3 size_{1};
};

} // namespace engine
