// Ray and line tests against the current world's colliders, in the style of the big engines.
// Layer masks have one bit per layer (bit n for layer n).
#pragma once
#include <limits>

#include "platform/base/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int kAllLayers = -1;

    // The nearest hit along the ray within maxDistance; the direction need not be unit length
    // (a zero direction hits nothing).
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kAllLayers);
    // The nearest hit on the segment from a to b (none when they coincide).
    static bool Linecast(Vec3 a, Vec3 b, RaycastHit& hit, int layerMask = kAllLayers);

    static Vec3 gravity();
    static void SetGravity(Vec3 g);
};

} // namespace engine
