// The common base of the colliders: shapes that ray and line tests can hit.
//
// A collider takes part while it is enabled and its object is active; it is placed by its
// object's transform (position, rotation and scale). Box and sphere colliders are solids: a
// ray that starts inside one does not hit it. Mesh colliders are surfaces: either face of a
// triangle is hit.
#pragma once
#include "platform/base/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/resources/Mesh.h"
#include "platform/scene/Component.h"

namespace engine {

class Collider : public Behaviour {
public:
    // The world box around the collider, for the broad phase.
    virtual Bounds worldBounds() const = 0;
    // The nearest hit of a world ray (unit direction) within maxDistance. Fills every field of
    // hit except collider.
    virtual bool RaycastWorld(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    // Shared by box and mesh colliders: the ray brought into the object's local space, where
    // the ray parameter still measures world distance.
    bool ToLocal(const Ray& ray, Vec3& origin, Vec3& direction, glm::mat3& inverse) const;
    static Vec3 NormalToWorld(const glm::mat3& inverse, Vec3 localNormal);
};

} // namespace engine
