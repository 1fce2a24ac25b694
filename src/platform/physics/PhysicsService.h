// The physics part of the world: the enabled colliders for ray tests and the rigid bodies
// stepped on the fixed step.
//
// Registries hold components only while they are enabled and active; the engine disables a
// component before it is destroyed, so no entry outlives its component.
#pragma once
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/World.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsService : public WorldService {
public:
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;

    Vec3 gravity{0, -9.81f, 0};

    void Register(Collider* c) { Add(colliders_, c); }
    void Unregister(Collider* c) { std::erase(colliders_, c); }
    void Register(Rigidbody* b) { Add(bodies_, b); }
    void Unregister(Rigidbody* b) { std::erase(bodies_, b); }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void FixedStep(float dt) override;

private:
    template <typename T>
    static void Add(std::vector<T*>& v, T* p) {
        if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
    }
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
};

} // namespace engine
