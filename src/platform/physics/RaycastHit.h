// What a ray or line test reports about the nearest collider it met.
#pragma once
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Object.h"

namespace engine {

class Collider;
class Transform;
class GameObject;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0}; // unit surface normal, facing the ray
    float distance = 0;   // from the ray's origin (a line test's start), world units
    Ref<Collider> collider;
    int triangleIndex = -1; // mesh colliders: the triangle hit (Mesh::AllIndices numbering)
    Vec2 barycentricCoordinate{0};

    Transform* transform() const;
    GameObject* gameObject() const;
};

} // namespace engine
