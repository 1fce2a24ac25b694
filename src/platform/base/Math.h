// Vector and quaternion math for the engine and the game: GLM with the conventions we use.
// Units: metres-like world units, angles in degrees at the API surface, radians inside GLM.
#pragma once
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Y up; "forward" of an object is its +z axis and "right" its +x axis, as on the big mobile
// engines. Cameras look along their forward with their right to the right of the picture.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

inline Quat EulerDegrees(Vec3 degrees) { return Quat(glm::radians(degrees)); }
inline Vec3 ToEulerDegrees(const Quat& q) { return glm::degrees(glm::eulerAngles(q)); }
inline Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The rotation whose +z axis points along forward and whose +y axis leans towards up.
inline Quat LookRotation(Vec3 forward, Vec3 up = kUp) {
    return glm::quatLookAtLH(glm::normalize(forward), up);
}
// The shortest rotation that turns direction a into direction b.
inline Quat FromToRotation(Vec3 a, Vec3 b) {
    a = glm::normalize(a);
    b = glm::normalize(b);
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return Quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpClamped(float a, float b, float t) { return Lerp(a, b, Clamp01(t)); }

// Moves current towards target by at most maxDistance (never past it).
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

} // namespace engine
