/*
 * Builds key-framed curves and the tracks that carry them, and samples a curve at a given time.
 * The typed factories pack floats, vectors and colours into Vec4 keys and pass them to one
 * constructor, which sorts them; Evaluate relies on that order for its binary search.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> k, CurveInterpolation i)
    : keys(std::move(k)), interpolation(i) {
    // Stable, so keys sharing a time keep their given order and form a jump: with interior keys b
    // then c at 1, times just before 1 approach b and time 1 itself gives c.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Floats(std::initializer_list<std::pair<float, float>> keys,
                                      CurveInterpolation i) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys)
        k.push_back({t, Vec4(v, 0, 0, 0)});
    return AnimationCurve(std::move(k), i);
}

AnimationCurve AnimationCurve::Vectors(std::initializer_list<std::pair<float, Vec3>> keys,
                                       CurveInterpolation i) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys)
        k.push_back({t, Vec4(v, 0)});
    return AnimationCurve(std::move(k), i);
}

AnimationCurve AnimationCurve::Colors(std::initializer_list<std::pair<float, Color>> keys,
                                      CurveInterpolation i) {
    std::vector<Keyframe> k;
    for (const auto& [t, c] : keys)
        k.push_back({t, c.ToVec4()});
    return AnimationCurve(std::move(k), i);
}

Vec4 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return Vec4(0);
    // Written as a negated comparison so that a NaN time also returns here; it would otherwise
    // pass both guards and make the search below return end().
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The guards leave a time strictly between the first and last keys, so next is neither begin()
    // nor end() and prev exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    float u = span > 0.f ? (time - prev->time) / span : 1.f;
    switch (interpolation) {
    case CurveInterpolation::Constant:
        return prev->value;
    case CurveInterpolation::Smooth:
        // With keys at 1 and 3, time 1.5 gives u = 0.25, eased here to 0.15625.
        u = u * u * (3.f - 2.f * u);
        break;
    case CurveInterpolation::Linear:
        break;
    }
    return prev->value + (next->value - prev->value) * u;
}

AnimationTrack AnimationTrack::LocalPosition(AnimationCurve c, std::string path) {
    AnimationTrack t;
    t.property = AnimatedProperty::LocalPosition;
    t.curve = std::move(c);
    t.path = std::move(path);
    return t;
}

AnimationTrack AnimationTrack::LocalScale(AnimationCurve c, std::string path) {
    AnimationTrack t = LocalPosition(std::move(c), std::move(path));
    t.property = AnimatedProperty::LocalScale;
    return t;
}

AnimationTrack AnimationTrack::LocalEulerAngles(AnimationCurve c, std::string path) {
    AnimationTrack t = LocalPosition(std::move(c), std::move(path));
    t.property = AnimatedProperty::LocalEulerAngles;
    return t;
}

AnimationTrack AnimationTrack::Float(Ref<Object> owner, std::function<void(float)> set, AnimationCurve c) {
    AnimationTrack t;
    t.property = AnimatedProperty::Float;
    // An expired owner tests the same as one never given, so this records which it was;
    // Animator::Apply skips a setter only for the former.
    t.hasOwner = static_cast<bool>(owner);
    t.owner = owner;
    t.setFloat = std::move(set);
    t.curve = std::move(c);
    return t;
}

AnimationTrack AnimationTrack::Color(Ref<Object> owner, std::function<void(engine::Color)> set,
                                     AnimationCurve c) {
    AnimationTrack t;
    t.property = AnimatedProperty::Color;
    t.hasOwner = static_cast<bool>(owner);
    t.owner = owner;
    t.setColor = std::move(set);
    t.curve = std::move(c);
    return t;
}

float AnimationClip::Length() const {
    // A positive length wins even over later keys; zero or less falls back to the longest curve,
    // or 0 without tracks.
    if (length > 0.f) return length;
    float l = 0;
    for (const auto& t : tracks)
        l = std::max(l, t.curve.length());
    return l;
}

} // namespace engine
