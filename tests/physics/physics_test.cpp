/*
 * Checks ray and line queries against sphere, box and mesh colliders, and the motion of rigid
 * bodies on the fixed step. One fixture builds a scene of six shapes, and a table of rays names
 * the object, point, normal and distance expected of each; the other query tests move, switch off,
 * destroy or add colliders in that scene and cast again. Edits to a transform or a switch must
 * show in the very next cast, while a destruction is followed by a step. The body tests start from
 * an empty world and step by exactly the fixed time step, so that positions and velocities can be
 * summed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "support/Expect.h"
#include "support/TestMeshes.h"
#include "support/TestWorld.h"

namespace {
using namespace engine;
using smtest::ExpectNear;

// An unlimited ray length, written out where a call has to get past the distance argument to give
// a layer mask.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Shapes spread apart so that each ray of the table meets what it names:
//   "sphere"   radius 1 at the origin
//   "tall"     radius 1 on an object scaled (1, 3, 1) at x = -20: round, radius 3
//   "box"      2 x 2 x 2 at x = 5, on layer 8
//   "plane"    a 2 x 2 mesh facing +y at x = 20
//   "turned"   a unit box scaled (2, 1, 1) and turned 90 degrees about z at (-10, 0, 10):
//              it spans x -10.5..-9.5, y +-1, z 9.5..10.5
//   "diagonal" a unit box turned 45 degrees about y at (10, 0, -10)
class PhysicsTest : public smtest::TestWorld {
protected:
    // The base class is constructed first, so the test world already exists when these objects are
    // created.
    PhysicsTest() {
        sphere = GameObject::Create("sphere");
        sphere->AddComponent<SphereCollider>()->SetRadius(1);
        auto* tall = GameObject::Create("tall");
        tall->transform()->SetPosition({-20, 0, 0});
        // The largest scale factor sets the radius for all directions: 1 x 3 = 3. The table's ray
        // comes along z, where the scale is 1, and still meets the sphere at z = 3.
        tall->transform()->SetLocalScale({1, 3, 1});
        tall->AddComponent<SphereCollider>()->SetRadius(1);
        auto* box = GameObject::Create("box");
        box->transform()->SetPosition({5, 0, 0});
        box->SetLayer(8);
        // The size is the full edge length, so the faces lie 1 from the centre and the box spans x
        // 4..6.
        box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        auto* plane = GameObject::Create("plane");
        plane->transform()->SetPosition({20, 0, 0});
        // The collider is given no mesh of its own; it takes the one of the MeshFilter on the same
        // object.
        plane->AddComponent<MeshFilter>()->mesh = smtest::MakePlane(4);
        plane->AddComponent<MeshCollider>();
        auto* turned = GameObject::Create("turned");
        turned->transform()->SetPosition({-10, 0, 10});
        turned->transform()->SetRotation(AngleAxis(90, {0, 0, 1}));
        // Scale applies along the box's own axes before the turn, so the doubled x edge ends up
        // along world y.
        turned->transform()->SetLocalScale({2, 1, 1});
        turned->AddComponent<BoxCollider>();
        auto* diagonal = GameObject::Create("diagonal");
        diagonal->transform()->SetPosition({10, 0, -10});
        diagonal->transform()->SetRotation(AngleAxis(45, {0, 1, 0}));
        diagonal->AddComponent<BoxCollider>();
    }
    // Kept because later tests move it and switch it off; the other shapes are only recognised by
    // name.
    GameObject* sphere;
};

TEST_F(PhysicsTest, RaysAgainstShapes) {
    const float s = std::sqrt(0.5f);
    const Vec3 diagonal = {10, 0, -10};
    // The turned box's +z face looks along (s, 0, s), and its centre is half an edge, 0.5, from
    // the box's centre. A ray starting 5 away therefore travels 4.5.
    const Vec3 diagonalFace = diagonal + Vec3(s, 0, s) * 0.5f;
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float maxDistance;
        // One bit per layer: -1 takes all of them, 1 << 8 only the box's, and ~(1 << 8) all but
        // the box's.
        int mask;
        const char* hit; // object name, or null for a miss
        // Both are read only for a hit. The normal is that of the side the ray meets: the plane
        // reports +y from above and -y from below.
        Vec3 point, normal;
        // In world units whatever the direction's length: {0, 0, -10} still gives 4, not 0.4.
        float distance;
    };
    // Points follow from the shapes. For "sphere off centre", x = 0.6 gives z = sqrt(1 - 0.36) =
    // 0.8, so the distance is 5 - 0.8 = 4.2, and on a unit sphere at the origin the normal equals
    // the point. A ray that starts inside a sphere does not hit that sphere: it goes on to the
    // box's face at x = 4. A zero direction is a miss, not an error.
    const Case cases[] = {
        {"sphere front", {0, 0, 5}, {0, 0, -1}, kInf, -1, "sphere", {0, 0, 1}, {0, 0, 1}, 4},
        {"long direction", {0, 0, 5}, {0, 0, -10}, kInf, -1, "sphere", {0, 0, 1}, {0, 0, 1}, 4},
        {"sphere off centre",
         {0.6f, 0, 5},
         {0, 0, -1},
         kInf,
         -1,
         "sphere",
         {0.6f, 0, 0.8f},
         {0.6f, 0, 0.8f},
         4.2f},
        {"passes over", {0, 5, 5}, {0, 0, -1}, kInf, -1, nullptr, {}, {}, 0},
        {"short of it", {0, 0, 5}, {0, 0, -1}, 3.9f, -1, nullptr, {}, {}, 0},
        {"just reaches", {0, 0, 5}, {0, 0, -1}, 4.1f, -1, "sphere", {0, 0, 1}, {0, 0, 1}, 4},
        {"pointing away", {0, 0, 5}, {0, 0, 1}, kInf, -1, nullptr, {}, {}, 0},
        {"scaled sphere stays round", {-20, 0, 10}, {0, 0, -1}, kInf, -1, "tall", {-20, 0, 3}, {0, 0, 1}, 7},
        {"box", {5, 0, 5}, {0, 0, -1}, kInf, -1, "box", {5, 0, 1}, {0, 0, 1}, 4},
        {"box masked out", {5, 0, 5}, {0, 0, -1}, kInf, ~(1 << 8), nullptr, {}, {}, 0},
        {"box only layer", {5, 0, 5}, {0, 0, -1}, kInf, 1 << 8, "box", {5, 0, 1}, {0, 0, 1}, 4},
        {"from inside the sphere", {0, 0, 0}, {1, 0, 0}, kInf, -1, "box", {4, 0, 0}, {-1, 0, 0}, 4},
        {"sphere masked out", {0, 0, 5}, {0, 0, -1}, kInf, 1 << 8, nullptr, {}, {}, 0},
        {"plane from above", {20.3f, 5, 0.2f}, {0, -1, 0}, kInf, -1, "plane", {20.3f, 0, 0.2f}, {0, 1, 0}, 5},
        {"plane from below",
         {20.3f, -5, 0.2f},
         {0, 1, 0},
         kInf,
         -1,
         "plane",
         {20.3f, 0, 0.2f},
         {0, -1, 0},
         5},
        {"plane aslant",
         {19, 1, 0},
         glm::normalize(Vec3(1, -1, 0)),
         kInf,
         -1,
         "plane",
         {20, 0, 0},
         {0, 1, 0},
         std::sqrt(2.f)},
        {"beside the plane", {21.5f, 5, 0}, {0, -1, 0}, kInf, -1, nullptr, {}, {}, 0},
        {"turned box top", {-10, 5, 10}, {0, -1, 0}, kInf, -1, "turned", {-10, 1, 10}, {0, 1, 0}, 4},
        {"turned box side", {-15, 0, 10}, {1, 0, 0}, kInf, -1, "turned", {-10.5f, 0, 10}, {-1, 0, 0}, 4.5f},
        {"turned box misses its old extent", {-15, 0.5f, 10.7f}, {1, 0, 0}, kInf, -1, nullptr, {}, {}, 0},
        {"diagonal face",
         diagonal + Vec3(s, 0, s) * 5.f,
         -Vec3(s, 0, s),
         kInf,
         -1,
         "diagonal",
         diagonalFace,
         {s, 0, s},
         4.5f},
        {"no direction", {0, 0, 5}, {0, 0, 0}, kInf, -1, nullptr, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh hit for each row, so that nothing left by an earlier ray can pass for a result.
        RaycastHit hit;
        const bool got = Physics::Raycast({c.origin, c.direction}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        // Fatal on failure, because the lines below read the name and transform through the
        // collider.
        ASSERT_TRUE(hit.collider);
        EXPECT_EQ(hit.gameObject()->name(), c.hit);
        EXPECT_EQ(hit.transform(), hit.collider->transform());
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
}

// A line cast is a ray that ends at its second point: from z = 5 to z = 2 it stops short of the
// sphere's front at z = 1.
TEST_F(PhysicsTest, LineTests) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 5}, {0, 0, 2}, hit)) << "ends before the sphere";
    ASSERT_TRUE(Physics::Linecast({0, 0, 5}, {0, 0, -5}, hit));
    EXPECT_EQ(hit.gameObject(), sphere);
    // Measured from the start in world units, not as a fraction of the segment, which is 10 long.
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_FALSE(Physics::Linecast({0, 0, 5}, {0, 0, 5}, hit)) << "coinciding points";
    // The segment runs through the box, but the mask holds only layer 3 and the box is on layer 8.
    EXPECT_FALSE(Physics::Linecast({5, 0, 5}, {5, 0, -5}, hit, 1 << 3));
    // The plane spans x 19..21 and z -1..1, so the segment crosses it well inside the edge.
    ASSERT_TRUE(Physics::Linecast({20.5f, 1, 0.5f}, {20.5f, -1, 0.5f}, hit));
    EXPECT_GE(hit.triangleIndex, 0) << "mesh hits name their triangle";
}

TEST_F(PhysicsTest, AColliderOfSeveralMeshesHitsAsTheirMergedMesh) {
    // Two planes a half apart, tested apart at x = 40 and as one merged mesh at x = 50.
    const MeshPtr low = smtest::MakePlane(3), high = smtest::MakePlane(2);
    for (Vec3& p : high->positions)
        p.y += 0.5f;
    // The vertices were edited in place, which the mesh cannot notice by itself, so it has to be
    // told before a collider uses it.
    high->MarkChanged();
    auto merged = std::make_shared<Mesh>();
    merged->submeshes.emplace_back();
    for (const MeshPtr& m : {low, high}) {
        // Each mesh numbers its vertices from 0, so the second one's indices must be shifted by
        // the vertices already merged. Without the shift its triangles would refer to the first
        // plane's vertices.
        const auto base = static_cast<std::uint32_t>(merged->positions.size());
        merged->positions.insert(merged->positions.end(), m->positions.begin(), m->positions.end());
        for (std::uint32_t i : m->AllIndices())
            merged->submeshes[0].push_back(base + i);
    }
    merged->MarkChanged();
    auto* apart = GameObject::Create("apart");
    apart->transform()->SetPosition({40, 0, 0});
    // The same order as in the merged mesh; the comparison of triangle numbers below depends on
    // it.
    apart->AddComponent<MeshCollider>()->sharedMeshes = {low, high};
    auto* together = GameObject::Create("together");
    together->transform()->SetPosition({50, 0, 0});
    together->AddComponent<MeshCollider>()->sharedMesh = merged;

    const Bounds a = apart->GetComponent<MeshCollider>()->worldBounds();
    const Bounds t = together->GetComponent<MeshCollider>()->worldBounds();
    // The two objects stand 10 apart in x, so adding 10 brings the bounds, and later the hit
    // points, onto each other.
    ExpectNear(a.min + Vec3(10, 0, 0), t.min);
    ExpectNear(a.max + Vec3(10, 0, 0), t.max);
    // Each start point has a different plane nearest. From y = 2 the raised plane at 0.5 is met
    // after 1.5; from y = -2 the one at 0 after 2. The first case also shows that triangle numbers
    // continue past the first mesh's.
    for (const Vec3 from : {Vec3(0.3f, 2, 0.2f), Vec3(-0.6f, -2, 0.7f)}) {
        SCOPED_TRACE(from.y > 0 ? "from above: the second mesh" : "from below: the first");
        // Points towards the planes, which is up for the start point below them.
        const Vec3 down{0, from.y > 0 ? -1.f : 1.f, 0};
        RaycastHit h1, h2;
        ASSERT_TRUE(Physics::Raycast({from + Vec3(40, 0, 0), down}, h1));
        ASSERT_TRUE(Physics::Raycast({from + Vec3(50, 0, 0), down}, h2));
        EXPECT_EQ(h1.gameObject(), apart);
        EXPECT_NEAR(h1.distance, h2.distance, 1e-5f);
        ExpectNear(h1.point + Vec3(10, 0, 0), h2.point);
        ExpectNear(h1.normal, h2.normal);
        EXPECT_EQ(h1.triangleIndex, h2.triangleIndex) << "numbered as in the merged mesh";
    }
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCollidersAreNotHit) {
    const Ray ray{{0, 0, 5}, {0, 0, -1}};
    RaycastHit hit;
    sphere->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    sphere->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));

    auto* child = GameObject::Create("child", sphere->transform());
    // Local z = 3 under a parent at the origin puts the child's front at 3.5, a distance of 1.5
    // against the sphere's 4.
    child->transform()->SetLocalPosition({0, 0, 3});
    child->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), child) << "nearer";
    sphere->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit)) << "the parent's switch covers the child";
    sphere->SetActive(true);

    // Now the components are switched off while both objects stay active; either switch alone is
    // enough to hide a collider.
    sphere->GetComponent<SphereCollider>()->SetEnabled(false);
    child->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    // Enabled again so that only the destruction can explain the miss that follows. The sphere
    // stays disabled, or the ray would hit it instead.
    child->GetComponent<SphereCollider>()->SetEnabled(true);
    Destroy(child);
    Step();
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    EXPECT_FALSE(hit.collider) << "the handle of a destroyed collider reads as none";
}

TEST_F(PhysicsTest, MovedObjectsAreHitWhereTheyAreNow) {
    // Passes at x = 3, clear of the sphere's edge at 1 and the box's at 4. The mask of 1 admits
    // layer 0 alone.
    const Ray ray{{3, 0, 5}, {0, 0, -1}};
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, hit, kInf, 1));
    // No step runs between the move and the cast, so the query has to use the current transform.
    sphere->transform()->SetPosition({3, 0, 0});
    ASSERT_TRUE(Physics::Raycast(ray, hit, kInf, 1));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
}

class RigidbodyTest : public smtest::TestWorld {};

TEST_F(RigidbodyTest, ConstantForceAndMoves) {
    auto* go = GameObject::Create("body");
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(2);
    // The first check expects a speed of 2 after 50 steps at an acceleration of 2, which holds for
    // a fixed step of 0.02 s: 2 x 50 x 0.02 = 2.
    const float dt = world().clock().fixedDeltaTime;
    // One fixed step per frame; the force is added again before each, as a game does.
    for (int i = 0; i < 50; ++i) {
        body->AddForce({4, 0, 0});
        Step(1, dt);
    }
    // a = F / m = 2: v = a t; the position follows the stepped sum a dt^2 (1 + ... + n).
    EXPECT_NEAR(body->velocity().x, 2.f, 1e-4f);
    // The sum runs from 1 to 50 because each step updates the velocity first and then moves by the
    // new value. Moving by the old velocity would sum 0 to 49, 1225 instead of 1275.
    EXPECT_NEAR(body->position().x, 2.f * dt * dt * (50 * 51 / 2), 1e-4f);
    EXPECT_EQ(body->position().y, 0.f) << "no gravity unless asked";

    Step(10, dt);
    EXPECT_NEAR(body->velocity().x, 2.f, 1e-4f) << "a force lasts one step";

    // The move is held until the next fixed step, so the position read right after it is still the
    // old one.
    body->MovePosition({0, 3, 0});
    EXPECT_NEAR(body->position().x, 2.f * dt * dt * 1275 + 2.f * 10 * dt, 1e-3f) << "only on the fixed step";
    Step(1, dt);
    // The step that carries out the move lands exactly on the target: x is 0 although the velocity
    // of 2 is kept. The step after it drifts again, by 2 x dt.
    ExpectNear(body->position(), {0, 3, 0});
    EXPECT_NEAR(body->velocity().x, 2.f, 1e-4f) << "moving keeps the velocity";
    Step(1, dt);
    ExpectNear(body->position(), {2 * dt, 3, 0});

    body->SetVelocity(Vec3(0));
    // An impulse changes the velocity by impulse / mass regardless of the step's length: 1 / 2 =
    // 0.5.
    body->AddForce({0, 0, 1}, ForceMode::Impulse);
    // A force that is not a number must be dropped; added in, it would turn the velocity into NaN,
    // and the position after it.
    body->AddForce({std::nanf(""), 0, 0});
    Step(1, dt);
    ExpectNear(body->velocity(), {0, 0, 0.5f});

    go->SetActive(false);
    Step(5, dt);
    // The z of 0.5 x dt comes from the single step after the impulse; five more would have made it
    // 3 x dt.
    ExpectNear(body->position(), {2 * dt, 3, 0.5f * dt}); // an inactive body does not move
}

TEST_F(RigidbodyTest, GravityAndKinematic) {
    auto* a = GameObject::Create("falls")->AddComponent<Rigidbody>();
    a->SetUseGravity(true);
    auto* k = GameObject::Create("kinematic")->AddComponent<Rigidbody>();
    // A kinematic body follows neither gravity nor its own velocity: after ten steps it is still
    // at the origin. MovePosition does move it, on the next fixed step.
    k->SetKinematic(true);
    k->SetUseGravity(true);
    k->SetVelocity({1, 0, 0});
    const float dt = world().clock().fixedDeltaTime;
    Step(10, dt);
    EXPECT_NEAR(a->velocity().y, -9.81f * 10 * dt, 1e-3f);
    ExpectNear(k->position(), Vec3(0));
    k->MovePosition({1, 1, 1});
    Step(1, dt);
    ExpectNear(k->position(), Vec3(1));
}

} // namespace
