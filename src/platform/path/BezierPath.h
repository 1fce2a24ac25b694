// A cubic Bézier path as a component: the route a brush runs along over a shoe part.
//
// Points live in the object's local space and move with it: every Get...AtDistance result is
// in world space through the object's transform. Distances (and length()) are measured along
// the path in its local units, so a uniformly scaled object keeps the same distances; the
// brush's speed is expressed in these units.
//
// The curve is sampled once, evenly by arc length, whenever its points change; queries
// interpolate between neighbouring samples (exact points of the curve), so they cost the same
// anywhere on the path.
#pragma once
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace engine {

// What a distance outside [0, length] means.
//   Stop:    clamped; at or beyond the length it is the end point, below 0 the start point.
//   Loop:    wraps around; the length itself is the start point again.
//   Reverse: runs back and forth; the length is the end point, twice the length the start.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

class BezierPath : public Component {
public:
    BezierPath();

    // Anchor, control, control, anchor, ... : 3n + 1 points for an open path of n segments;
    // a closed path takes 3n points and its last segment runs back to the first anchor.
    // A count that does not make whole segments is logged and cut to the whole segments.
    void SetControlPoints(std::vector<Vec3> points, bool closed = false);
    // Anchors joined smoothly: each anchor's control points lie along the direction from its
    // previous to its next anchor, a third of the way to each neighbour.
    void SetAnchors(const std::vector<Vec3>& anchors, bool closed = false);
    // Surface normals at the anchors (one each, local space), blended along each segment.
    // Without them (an empty list, or a count that does not match) the normal is carried
    // along the path without twisting, starting from the side nearest local up.
    void SetAnchorNormals(std::vector<Vec3> normals);

    const std::vector<Vec3>& controlPoints() const { return points_; }
    const std::vector<Vec3>& anchorNormals() const { return normals_; }
    bool isClosed() const { return closed_; }
    int segmentCount() const { return segments_; }
    int anchorCount() const;

    float length() const { return length_; }

    Vec3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Unit tangent in the direction of increasing distance (also while Reverse runs back).
    Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetNormalAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Forward along the direction, up along the normal.
    Quat GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // The same in the object's local space.
    Vec3 GetLocalPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetLocalDirectionAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vec3 GetLocalNormalAtDistance(float distance,
                                  EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    // The distance along the path of the point nearest to a world point (to resume a stroke).
    float GetClosestDistanceAlongPath(Vec3 worldPoint) const;

    // Brings any distance into [0, length] under the rule.
    float ResolveDistance(float distance, EndOfPathInstruction end) const;

private:
    struct Sample {
        Vec3 position, tangent, normal;
    };
    void Rebuild();
    Vec3 Evaluate(int segment, float t) const;
    Vec3 Derivative(int segment, float t) const;
    Vec3 SurfaceNormal(int segment, float t) const;
    // Neighbouring samples around a distance and the blend between them.
    void Locate(float distance, EndOfPathInstruction end, int& index, float& blend) const;

    std::vector<Vec3> points_;
    std::vector<Vec3> normals_;
    bool closed_ = false;
    int segments_ = 0;
    float length_ = 0;
    float spacing_ = 0;
    std::vector<Sample> samples_;
};

} // namespace engine
