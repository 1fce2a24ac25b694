// Clips: key-framed values over time written to a transform or through a setter.
//
// A curve's keys hold up to four floats; a track says which property receives them: the local
// position, scale or Euler angles of the animator's object or of a child found by path, one
// float through a setter (a material's alpha), or a colour through a setter. Setters belong
// to an owner object and are skipped once it is gone.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/scene/Object.h"

namespace engine {

struct Keyframe {
    float time = 0; // seconds from the clip's start
    Vec4 value{0};
};

enum class CurveInterpolation { Linear, Smooth, Constant };

struct AnimationCurve {
    std::vector<Keyframe> keys; // kept sorted by time
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> k, CurveInterpolation i = CurveInterpolation::Linear);
    static AnimationCurve Floats(std::initializer_list<std::pair<float, float>> keys,
                                 CurveInterpolation i = CurveInterpolation::Linear);
    static AnimationCurve Vectors(std::initializer_list<std::pair<float, Vec3>> keys,
                                  CurveInterpolation i = CurveInterpolation::Linear);
    static AnimationCurve Colors(std::initializer_list<std::pair<float, Color>> keys,
                                 CurveInterpolation i = CurveInterpolation::Linear);

    // Before the first key: its value; after the last: the last one's. No keys: zero.
    Vec4 Evaluate(float time) const;
    float length() const { return keys.empty() ? 0.f : keys.back().time; }
};

enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles, Float, Color };

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::LocalScale;
    std::string path; // below the animator's object, as Transform::Find takes it; empty: itself
    AnimationCurve curve;
    Ref<Object> owner;
    bool hasOwner = false;
    std::function<void(float)> setFloat;
    std::function<void(engine::Color)> setColor;

    static AnimationTrack LocalPosition(AnimationCurve c, std::string path = {});
    static AnimationTrack LocalScale(AnimationCurve c, std::string path = {});
    static AnimationTrack LocalEulerAngles(AnimationCurve c, std::string path = {});
    static AnimationTrack Float(Ref<Object> owner, std::function<void(float)> set, AnimationCurve c);
    static AnimationTrack Color(Ref<Object> owner, std::function<void(engine::Color)> set, AnimationCurve c);
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    float length = 0; // 0: the last key time over all tracks
    std::vector<AnimationTrack> tracks;

    float Length() const;
};

} // namespace engine
