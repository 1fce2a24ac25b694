/*
 * Turns cubic control points into samples spaced evenly by arc length and answers distance queries
 * from them. Each setter stores its input and ends in Rebuild, which measures the curve, places
 * the samples and gives each a tangent and a normal. A query passes through ResolveDistance and
 * Locate to a pair of neighbouring samples and a blend, and the world-space versions then apply
 * the object's transform. Rebuild leaves at least one sample even for an empty path, and the
 * constructor runs it, so the queries can read samples_[0] at any time.
 */
#include "platform/path/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/Check.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {
// The fine steps are even in the curve parameter, not in distance, so they are denser than the
// samples that are placed between them.
constexpr int kFineStepsPerSegment = 256; // for measuring arc length
constexpr int kSamplesPerSegment = 64;    // the even samples queries interpolate

// Returns the fallback for a vector too short to have a direction, and for one whose squared
// length is NaN or infinite.
Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
    const float l2 = glm::dot(v, v);
    return l2 > 1e-24f && std::isfinite(l2) ? v / std::sqrt(l2) : fallback;
}

// A unit vector perpendicular to t, as close to `preferred` as possible.
Vec3 PerpendicularTowards(Vec3 t, Vec3 preferred) {
    // Removes the part of `preferred` along t, which leaves a perpendicular only when t has unit
    // length.
    Vec3 n = preferred - glm::dot(preferred, t) * t;
    if (glm::dot(n, n) < 1e-8f) {
        // `preferred` is nearly parallel to t, so an axis clearly off t takes its place; the 0.9
        // test keeps that axis from being parallel too.
        const Vec3 alt = std::fabs(t.z) < 0.9f ? kForward : kRight;
        n = alt - glm::dot(alt, t) * t;
    }
    return glm::normalize(n);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

BezierPath::BezierPath() { Rebuild(); }

void BezierPath::SetControlPoints(std::vector<Vec3> points, bool closed) {
    std::size_t keep = points.size();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!SM_CHECK_SAY(Finite(points[i]), "BezierPath: control point " + std::to_string(i) +
                                                 " is not a finite number; the path ends before it")) {
            // Keeps the points before the bad one. The path must open, because its closing segment
            // would otherwise run from an arbitrary point.
            keep = i;
            closed = false;
            break;
        }
    std::size_t usable;
    if (closed && keep >= 3) {
        // A closed path of 7 points keeps 6, which is two segments.
        usable = keep - keep % 3;
    } else {
        closed = false; // fewer than one segment cannot close
        // An open path needs 3n + 1 points: 6 points give 6 - 5 % 3 = 4, one segment. A lone point
        // stays as a path without extent.
        usable = keep <= 1 ? keep : keep - (keep - 1) % 3;
    }
    SM_CHECK_SAY(usable == keep, "BezierPath: " + std::to_string(keep) +
                                     " control points do not make whole cubic segments; using " +
                                     std::to_string(usable));
    points.resize(usable);
    points_ = std::move(points);
    closed_ = closed;
    Rebuild();
}

void BezierPath::SetAnchors(const std::vector<Vec3>& anchors, bool closed) {
    const std::size_t n = anchors.size();
    if (n < 3) closed = false;
    if (n <= 1) {
        SetControlPoints(anchors, false);
        return;
    }
    // Neighbour lookup past the ends: a closed path wraps, so -1 is the last anchor, while an open
    // one repeats its end anchor. The extra + m is needed because % keeps the sign of a negative
    // index.
    auto anchor = [&](std::ptrdiff_t i) {
        const auto m = static_cast<std::ptrdiff_t>(n);
        if (closed) return anchors[static_cast<std::size_t>(((i % m) + m) % m)];
        return anchors[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, m - 1))];
    };
    std::vector<Vec3> pts;
    const std::size_t segs = closed ? n : n - 1;
    for (std::size_t s = 0; s < segs; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const Vec3 a = anchor(i), b = anchor(i + 1);
        // Tangents from the neighbours (Catmull-Rom); an open path's ends aim at their neighbour.
        const Vec3 ta = (anchor(i + 1) - anchor(i - 1)) * ((closed || s > 0) ? 0.5f : 1.f);
        // Halving suits a difference that spans two segments; at an open end the clamped lookup
        // spans one, so the factor is 1. For open anchors at x = 0, 3, 9 the first segment has ta
        // = 3 and tb = 4.5, giving control points at 1 and 1.5.
        const Vec3 tb = (anchor(i + 2) - anchor(i)) * ((closed || s + 2 < n) ? 0.5f : 1.f);
        pts.push_back(a);
        pts.push_back(a + ta / 3.f);
        pts.push_back(b - tb / 3.f);
    }
    // A closed path leaves out the final anchor because Evaluate wraps back to the first point.
    if (!closed) pts.push_back(anchors.back());
    SetControlPoints(std::move(pts), closed);
}

// The count is compared with the anchors in Rebuild, not here, so normals may be set before or
// after the points and are kept when the points change.
void BezierPath::SetAnchorNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    Rebuild();
}

int BezierPath::anchorCount() const {
    if (points_.empty()) return 0;
    return closed_ ? segments_ : segments_ + 1;
}

Vec3 BezierPath::Evaluate(int s, float t) const {
    const std::size_t n = points_.size();
    const std::size_t i = 3 * static_cast<std::size_t>(s);
    // The wrap matters only for the last segment of a closed path, whose end is point 0.
    const Vec3 p0 = points_[i], p1 = points_[i + 1], p2 = points_[i + 2], p3 = points_[(i + 3) % n];
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec3 BezierPath::Derivative(int s, float t) const {
    const std::size_t n = points_.size();
    const std::size_t i = 3 * static_cast<std::size_t>(s);
    const Vec3 p0 = points_[i], p1 = points_[i + 1], p2 = points_[i + 2], p3 = points_[(i + 3) % n];
    const float u = 1 - t;
    return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

Vec3 BezierPath::SurfaceNormal(int s, float t) const {
    const int anchors = anchorCount();
    const Vec3 a = normals_[static_cast<std::size_t>(s)];
    // On a closed path the last segment blends back to the first anchor's normal; on an open path
    // s + 1 stays in range and the modulo changes nothing.
    const Vec3 b = normals_[static_cast<std::size_t>((s + 1) % anchors)];
    return SafeNormalize(a * (1 - t) + b * t, SafeNormalize(a, kUp));
}

void BezierPath::Rebuild() {
    segments_ =
        points_.size() >= 3 ? static_cast<int>(closed_ ? points_.size() / 3 : (points_.size() - 1) / 3) : 0;
    samples_.clear();
    length_ = 0;
    spacing_ = 0;
    const bool useNormals = segments_ > 0 && static_cast<int>(normals_.size()) == anchorCount();

    // Arc length over a fine polyline of the curve.
    std::vector<float> cum;
    std::vector<Vec3> fine;
    if (segments_ > 0) {
        const int steps = segments_ * kFineStepsPerSegment;
        cum.resize(static_cast<std::size_t>(steps) + 1);
        fine.resize(static_cast<std::size_t>(steps) + 1);
        cum[0] = 0;
        fine[0] = Evaluate(0, 0);
        for (int i = 1; i <= steps; ++i) {
            // The step that lands on a joint belongs to the segment it ends: i = 256 is segment 0
            // at t = 1, and i = 257 is segment 1 at t = 1/256.
            const int s = std::min((i - 1) / kFineStepsPerSegment, segments_ - 1);
            const float t = static_cast<float>(i - s * kFineStepsPerSegment) / kFineStepsPerSegment;
            const auto k = static_cast<std::size_t>(i);
            fine[k] = Evaluate(s, t);
            cum[k] = cum[k - 1] + glm::length(fine[k] - fine[k - 1]);
        }
        length_ = cum.back();
    }
    // Written as !(length_ > 0) so that a NaN length is caught as well as zero.
    if (!(length_ > 0) || !std::isfinite(length_)) {
        // No extent: every query answers the first point (or the object's origin).
        length_ = 0;
        const Vec3 p = points_.empty() ? Vec3(0) : points_[0];
        const Vec3 n = useNormals ? SafeNormalize(normals_[0], kUp) : kUp;
        samples_.push_back({p, PerpendicularTowards(n, kForward), n});
        return;
    }

    // The total is 64 per segment, but the samples are shared out by length: segments of length 1
    // and 3 give 128 intervals, about 32 in the first and 96 in the second.
    const int intervals = segments_ * kSamplesPerSegment;
    spacing_ = length_ / static_cast<float>(intervals);
    samples_.reserve(static_cast<std::size_t>(intervals) + 1);
    std::size_t fi = 0;
    for (int j = 0; j <= intervals; ++j) {
        const float d = j == intervals ? length_ : spacing_ * static_cast<float>(j);
        // d only grows, so fi moves forward through the table once for the whole loop. The size
        // test keeps fi + 1 a valid index.
        while (fi + 2 < cum.size() && cum[fi + 1] < d)
            ++fi;
        const float span = cum[fi + 1] - cum[fi];
        const float frac = span > 0 ? std::clamp((d - cum[fi]) / span, 0.f, 1.f) : 0.f;
        // Turns the table position back into a segment and its parameter: fi = 300 with frac = 0.5
        // gives g of about 1.174, so segment 1 at t of about 0.174. At the very end g equals
        // segments_, and the min below makes that the last segment at t = 1.
        const float g = (static_cast<float>(fi) + frac) / kFineStepsPerSegment;
        const int s = std::min(static_cast<int>(g), segments_ - 1);
        const float t = std::clamp(g - static_cast<float>(s), 0.f, 1.f);
        Sample smp;
        // Both ends are evaluated directly, so rounding in the table cannot move them off the end
        // points.
        smp.position =
            j == 0 ? Evaluate(0, 0) : (j == intervals ? Evaluate(segments_ - 1, 1) : Evaluate(s, t));
        // Where the control points coincide with their anchor the derivative vanishes; the
        // chord of the fine polyline still knows the way.
        smp.tangent = SafeNormalize(Derivative(s, t), SafeNormalize(fine[fi + 1] - fine[fi], kForward));
        // The zero is a placeholder that the frame pass below overwrites.
        smp.normal = useNormals ? SurfaceNormal(s, t) : Vec3(0);
        samples_.push_back(smp);
    }

    if (useNormals) {
        // A blended surface normal may lean along the path, so its part along the tangent is
        // removed.
        for (auto& smp : samples_)
            smp.normal = PerpendicularTowards(smp.tangent, smp.normal);
        return;
    }
    // Rotation-minimising frame by double reflection: the normal does not twist about the path.
    samples_[0].normal = PerpendicularTowards(samples_[0].tangent, kUp);
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Sample& a = samples_[i];
        Sample& b = samples_[i + 1];
        const Vec3 v1 = b.position - a.position;
        const float c1 = glm::dot(v1, v1);
        // Coincident samples give no chord to reflect across, and dividing by c1 would fail.
        if (c1 <= 0) {
            b.normal = PerpendicularTowards(b.tangent, a.normal);
            continue;
        }
        // The first reflection, across the plane halfway between the two samples, carries a's
        // normal and tangent over to b.
        const Vec3 rL = a.normal - (2.f / c1) * glm::dot(v1, a.normal) * v1;
        const Vec3 tL = a.tangent - (2.f / c1) * glm::dot(v1, a.tangent) * v1;
        // The second reflection turns the carried tangent onto b's own and takes the normal with
        // it. When the two already agree, c2 is 0 and the step is skipped.
        const Vec3 v2 = b.tangent - tL;
        const float c2 = glm::dot(v2, v2);
        const Vec3 r = c2 <= 0 ? rL : rL - (2.f / c2) * glm::dot(v2, rL) * v2;
        // Removes the rounding error that would otherwise build up from sample to sample.
        b.normal = PerpendicularTowards(b.tangent, r);
    }
}

float BezierPath::ResolveDistance(float d, EndOfPathInstruction end) const {
    // NaN and minus infinity become 0 and plus infinity becomes the length, since fmod of an
    // infinite value would give NaN.
    if (!std::isfinite(d)) d = std::isnan(d) ? 0.f : (d > 0 ? length_ : 0.f);
    // Must come before the fmod calls, which would divide by a zero length.
    if (length_ <= 0) return 0;
    switch (end) {
    case EndOfPathInstruction::Stop:
        return std::clamp(d, 0.f, length_);
    case EndOfPathInstruction::Loop: {
        float m = std::fmod(d, length_);
        if (m < 0) m += length_;
        // Adding the length to a tiny negative remainder can round up to the length itself, which
        // under this rule is the start.
        return m >= length_ ? 0.f : m;
    }
    case EndOfPathInstruction::Reverse: {
        const float m = std::fmod(std::fabs(d), 2 * length_);
        // With length 10, distance 13 gives 20 - 13 = 7; -13 gives the same, because the sign is
        // dropped.
        return m > length_ ? 2 * length_ - m : m;
    }
    }
    return std::clamp(d, 0.f, length_);
}

void BezierPath::Locate(float distance, EndOfPathInstruction end, int& index, float& blend) const {
    index = 0;
    blend = 0;
    // With a single sample there is no neighbour, and spacing_ is 0; callers test the size
    // themselves before reading index + 1.
    if (samples_.size() < 2) return;
    const float d = ResolveDistance(distance, end);
    const float u = d / spacing_;
    const int last = static_cast<int>(samples_.size()) - 2;
    // Stopping at the second-to-last sample keeps index + 1 valid, and the path's end is then
    // reached with blend 1. With spacing 0.5, distance 1.75 gives index 3 and blend 0.5.
    index = std::clamp(static_cast<int>(u), 0, last);
    blend = std::clamp(u - static_cast<float>(index), 0.f, 1.f);
}

Vec3 BezierPath::GetLocalPointAtDistance(float distance, EndOfPathInstruction end) const {
    int i;
    float f;
    Locate(distance, end, i, f);
    if (samples_.size() < 2) return samples_[0].position;
    return glm::mix(samples_[i].position, samples_[i + 1].position, f);
}

Vec3 BezierPath::GetLocalDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    int i;
    float f;
    Locate(distance, end, i, f);
    if (samples_.size() < 2) return samples_[0].tangent;
    // Blending shortens unit vectors and can cancel opposite ones, so the result is normalised
    // again, with the earlier sample as fallback.
    return SafeNormalize(glm::mix(samples_[i].tangent, samples_[i + 1].tangent, f), samples_[i].tangent);
}

Vec3 BezierPath::GetLocalNormalAtDistance(float distance, EndOfPathInstruction end) const {
    int i;
    float f;
    Locate(distance, end, i, f);
    if (samples_.size() < 2) return samples_[0].normal;
    return SafeNormalize(glm::mix(samples_[i].normal, samples_[i + 1].normal, f), samples_[i].normal);
}

Vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    const Vec3 p = GetLocalPointAtDistance(distance, end);
    return transform() ? transform()->TransformPoint(p) : p;
}

Vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    const Vec3 d = GetLocalDirectionAtDistance(distance, end);
    // The transform's scale may change the length, so it is normalised; a direction that scale
    // flattens to zero falls back to the local one.
    return transform() ? SafeNormalize(transform()->TransformVector(d), d) : d;
}

Vec3 BezierPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    const Vec3 n = GetLocalNormalAtDistance(distance, end);
    if (!transform()) return n;
    // Normals follow the inverse transpose, so they stay perpendicular under uneven scale.
    const glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(transform()->localToWorldMatrix())));
    // A scale of zero on an axis leaves no usable inverse, and the non-finite result falls back to
    // the local normal.
    return SafeNormalize(m * n, n);
}

Quat BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    const Vec3 f = GetDirectionAtDistance(distance, end);
    // Direction and normal are interpolated separately and may not be exactly perpendicular, while
    // quat_cast needs an orthonormal basis.
    const Vec3 up = PerpendicularTowards(f, GetNormalAtDistance(distance, end));
    // Columns right, up, forward: the object's +z runs along the path.
    const glm::mat3 basis(glm::cross(up, f), up, f);
    return glm::quat_cast(basis);
}

// Projects the point, in local space, onto the chord between each pair of samples and keeps the
// nearest.
float BezierPath::GetClosestDistanceAlongPath(Vec3 worldPoint) const {
    if (samples_.size() < 2) return 0;
    const Vec3 p = transform() ? transform()->InverseTransformPoint(worldPoint) : worldPoint;
    float best = std::numeric_limits<float>::max(), bestD = 0;
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vec3 a = samples_[i].position, ab = samples_[i + 1].position - a;
        const float l2 = glm::dot(ab, ab);
        const float t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.f, 1.f) : 0.f;
        const Vec3 q = a + ab * t - p;
        const float d2 = glm::dot(q, q);
        // The strict test means that of equally near places the one earliest on the path wins.
        if (d2 < best) {
            best = d2;
            // Samples are evenly spaced, so chord 3 at t = 0.5 with spacing 0.5 is distance 1.75.
            bestD = (static_cast<float>(i) + t) * spacing_;
        }
    }
    return std::min(bestD, length_);
}

} // namespace engine
