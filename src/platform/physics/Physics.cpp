/*
 * Forwards static queries and gravity access to the physics service of the current world; with no
 * world, rays miss, gravity reads as a default and setting it does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsService.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    World* w = World::CurrentOrNull();
    PhysicsService* s = w ? w->FindService<PhysicsService>() : nullptr;
    return s && s->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Linecast(Vec3 a, Vec3 b, RaycastHit& hit, int layerMask) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Also rejects a NaN length; the division below needs a positive one.
    if (!(len > 0)) return false;
    // With a unit direction, len is the exact reach, so nothing beyond b is hit.
    return Raycast(Ray{a, d / len}, hit, len, layerMask);
}

Vec3 Physics::gravity() {
    World* w = World::CurrentOrNull();
    return w ? w->Service<PhysicsService>().gravity : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(Vec3 g) {
    if (World* w = World::CurrentOrNull()) w->Service<PhysicsService>().gravity = g;
}

} // namespace engine
