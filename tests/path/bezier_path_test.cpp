/*
 * Checks paths built from cubic segments and read by distance travelled: length, points,
 * directions, normals, rotations and the nearest point. A path gets its shape either from raw
 * control points or from anchors, whose handles are worked out for it. Queries take a distance in
 * the path's own units plus a rule for distances beyond the ends, and answer in world space
 * through the object's transform. The last test feeds in empty, collapsed and broken input, which
 * must still give finite answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/path/BezierPath.h"
#include "platform/scene/GameObject.h"
#include "support/Expect.h"
#include "support/TestWorld.h"

namespace {
using namespace engine;
using EOP = EndOfPathInstruction;

constexpr float kPi = 3.14159265358979f;

class BezierPathTest : public smtest::TestWorld {
protected:
    BezierPath* NewPath() { return GameObject::Create("path")->AddComponent<BezierPath>(); }
    // A quarter circle of radius 1 in the XY plane, from (1, 0, 0) to (0, 1, 0), as one
    // cubic with the usual 0.5523 handle.
    BezierPath* QuarterCircle() {
        auto* p = NewPath();
        const float k = 0.5522847498f;
        p->SetControlPoints({{1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}});
        return p;
    }
};

using smtest::ExpectNear;

TEST_F(BezierPathTest, LengthOfStraightAndCurvedPaths) {
    auto* straight = NewPath();
    // The gaps of 1 and 2 are uneven on purpose: handles that overshot an anchor would fold the
    // path back on itself and make it longer than 3.
    straight->SetAnchors({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(straight->length(), 3.f, 1e-4f) << "anchors in a row make a straight path";
    ExpectNear(straight->GetPointAtDistance(2.5f, EOP::Stop), {2.5f, 0, 0});
    auto* line = NewPath();
    line->SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(line->length(), 3.f, 1e-4f);
    // Evenly sampled by arc length: equal distances are equal steps along the line.
    ExpectNear(line->GetPointAtDistance(1.2f, EOP::Stop), {1.2f, 0, 0});
    ExpectNear(line->GetDirectionAtDistance(2.f, EOP::Stop), {1, 0, 0});

    auto* arc = QuarterCircle();
    EXPECT_NEAR(arc->length(), kPi / 2, 1e-3f);
    for (float d : {0.1f, 0.5f, 1.f, 1.5f}) {
        const Vec3 p = arc->GetPointAtDistance(d, EOP::Stop);
        // One cubic can only approximate a quarter circle. With this handle the radius is off by
        // up to about 0.00027, so the tolerance sits just above that.
        EXPECT_NEAR(glm::length(p), 1.f, 5e-4f) << "on the circle at " << d;
        const float angle = std::atan2(p.y, p.x);
        EXPECT_NEAR(angle, d, 2e-3f) << "arc length equals the angle on a unit circle";
        EXPECT_NEAR(glm::dot(arc->GetDirectionAtDistance(d, EOP::Stop), p), 0.f, 2e-3f) << "tangent";
    }
}

TEST_F(BezierPathTest, EndOfPathRules) {
    auto* line = NewPath();
    line->SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const float L = line->length();
    struct Case {
        EOP rule;
        float distance;
        float expectedX;
    };
    // The line is 3 long. Loop wraps with period 3: 4 becomes 1, -1 becomes 2, and exactly 3 is
    // already the start again. Reverse runs there and back with period 6: 4 becomes 6 - 4 = 2, and
    // 6.5 becomes 0.5. Under Stop, NaN reads as the start and infinity as the end.
    const Case cases[] = {
        {EOP::Stop, L, 3},
        {EOP::Stop, L + 5, 3},
        {EOP::Stop, -1, 0},
        {EOP::Loop, L, 0},
        {EOP::Loop, L + 1, 1},
        {EOP::Loop, -1, 2},
        {EOP::Reverse, L, 3},
        {EOP::Reverse, L + 1, 2},
        {EOP::Reverse, 2 * L, 0},
        {EOP::Reverse, 2 * L + 0.5f, 0.5f},
        {EOP::Stop, std::numeric_limits<float>::quiet_NaN(), 0},
        {EOP::Stop, std::numeric_limits<float>::infinity(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(c.rule) << " distance " << c.distance);
        EXPECT_NEAR(line->GetPointAtDistance(c.distance, c.rule).x, c.expectedX, 1e-3f);
    }

    auto* ring = NewPath();
    // Closing the path adds a segment from the last anchor back to the first, so four anchors give
    // four segments where an open path would have three. Stop at the full length therefore returns
    // to (1, 0, 0), and by symmetry half the length is the opposite anchor.
    ring->SetAnchors({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, true);
    EXPECT_TRUE(ring->isClosed());
    EXPECT_EQ(ring->segmentCount(), 4);
    ExpectNear(ring->GetPointAtDistance(ring->length(), EOP::Stop), {1, 0, 0}, 1e-3f);
    ExpectNear(ring->GetPointAtDistance(ring->length() * 0.5f, EOP::Loop), {-1, 0, 0}, 1e-3f);
}

TEST_F(BezierPathTest, FollowsItsObject) {
    auto* arc = QuarterCircle();
    Transform* t = arc->transform();
    t->SetPosition({5, 0, 0});
    t->SetRotation(AngleAxis(90, {0, 0, 1}));
    t->SetLocalScale(Vec3(2));
    EXPECT_NEAR(arc->length(), kPi / 2, 1e-3f) << "distances stay in the path's own units";
    // Local (1,0,0) -> scaled (2,0,0) -> turned (0,2,0) -> moved (5,2,0).
    ExpectNear(arc->GetPointAtDistance(0, EOP::Stop), {5, 2, 0});
    // The far end, local (0, 1, 0), is scaled to (0, 2, 0), turned to (-2, 0, 0) and moved to (3,
    // 0, 0).
    ExpectNear(arc->GetPointAtDistance(arc->length(), EOP::Stop), {3, 0, 0}, 1e-3f);
    // The start tangent (0, 1, 0) is turned but keeps length 1: a direction must not pick up the
    // scale of 2.
    ExpectNear(arc->GetDirectionAtDistance(0, EOP::Stop), {-1, 0, 0}, 1e-3f);
    // The round trip takes a world-space point back to a distance in the path's units, so 0.7 must
    // return as 0.7 in spite of the scale.
    const float d = arc->GetClosestDistanceAlongPath(arc->GetPointAtDistance(0.7f, EOP::Stop));
    EXPECT_NEAR(d, 0.7f, 1e-3f);
}

TEST_F(BezierPathTest, NormalsFromTheSurfaceOrCarriedAlong) {
    auto* line = NewPath();
    line->SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ExpectNear(line->GetNormalAtDistance(1.5f, EOP::Stop), {0, 1, 0}); // nearest local up
    // One normal for each anchor, and a single segment has two. Halfway along, the blend has to be
    // brought back to unit length, about (0, 0.707, 0.707).
    line->SetAnchorNormals({{0, 1, 0}, {0, 0, 1}});
    const Vec3 mid = line->GetNormalAtDistance(1.5f, EOP::Stop);
    ExpectNear(mid, glm::normalize(Vec3(0, 1, 1)), 2e-3f);
    ExpectNear(line->GetNormalAtDistance(3, EOP::Stop), {0, 0, 1});
    // The rotation turns forward onto the path's direction and up onto its normal.
    const Quat q = line->GetRotationAtDistance(0, EOP::Stop);
    ExpectNear(q * kForward, {1, 0, 0});
    ExpectNear(q * kUp, {0, 1, 0});

    // A helix: the carried normal stays perpendicular to the path.
    auto* helix = NewPath();
    std::vector<Vec3> anchors;
    // Twelve steps of 0.6 radians are 7.2, more than a full turn, so the direction swings through
    // every heading.
    for (int i = 0; i <= 12; ++i)
        anchors.push_back({std::cos(i * 0.6f), i * 0.2f, std::sin(i * 0.6f)});
    helix->SetAnchors(anchors);
    for (float d = 0; d < helix->length(); d += 0.37f) {
        const Vec3 n = helix->GetNormalAtDistance(d, EOP::Stop);
        EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
        EXPECT_NEAR(glm::dot(n, helix->GetDirectionAtDistance(d, EOP::Stop)), 0.f, 1e-2f);
    }
}

TEST_F(BezierPathTest, DegeneratePathsAreWellDefined) {
    auto* empty = NewPath();
    empty->transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(empty->length(), 0.f);
    ExpectNear(empty->GetPointAtDistance(4, EOP::Loop), {1, 2, 3});

    auto* one = NewPath();
    // A lone point has no segment and a length of 0, so Loop and Reverse have no period to wrap
    // by. The point must still come back, with a direction and normal of unit length.
    one->SetControlPoints({{1, 1, 1}});
    EXPECT_EQ(one->length(), 0.f);
    for (EOP rule : {EOP::Stop, EOP::Loop, EOP::Reverse}) {
        ExpectNear(one->GetPointAtDistance(0, rule), {1, 1, 1});
        ExpectNear(one->GetPointAtDistance(10, rule), {1, 1, 1});
        EXPECT_NEAR(glm::length(one->GetDirectionAtDistance(3, rule)), 1.f, 1e-5f);
        EXPECT_NEAR(glm::length(one->GetNormalAtDistance(3, rule)), 1.f, 1e-5f);
    }

    auto* same = NewPath();
    same->SetControlPoints({{2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(same->length(), 0.f);
    ExpectNear(same->GetPointAtDistance(1, EOP::Stop), {2, 0, 0});

    auto* ragged = NewPath();
    // Whole segments need 4 points and then 3 more for each further one. Six points make one
    // segment with two left over, which are dropped with a single log line.
    ragged->SetControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}, {8, 8, 8}});
    EXPECT_EQ(ragged->segmentCount(), 1) << "the loose points are dropped";
    EXPECT_TRUE(LogLinesWith("do not make whole cubic segments").size() == 1);

    // Seven points would make two segments, but the NaN spoils the second. The first stays usable,
    // with its length of 3.
    auto* bad = NewPath();
    bad->SetControlPoints(
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {std::nanf(""), 0, 0}, {5, 0, 0}, {6, 0, 0}});
    EXPECT_EQ(bad->segmentCount(), 1);
    EXPECT_NEAR(bad->length(), 3.f, 1e-4f);
}

} // namespace
