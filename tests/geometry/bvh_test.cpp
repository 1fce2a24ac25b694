#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/geometry/Bvh.h"
#include "support/TestMeshes.h"

namespace {
using namespace engine;

Vec3 RandomUnit(std::mt19937& rng) {
    std::normal_distribution<float> n;
    Vec3 v{n(rng), n(rng), n(rng)};
    return glm::normalize(v);
}

// A lumpy sphere: triangles of many sizes and directions, so the tree gets real work.
MeshPtr LumpyMesh() {
    auto m = smtest::MakeUvSphere(40, 60);
    for (auto& p : m->positions)
        p *= 1.f + 0.2f * std::sin(5 * p.x) * std::cos(3 * p.z);
    return m;
}

TEST(Bvh, NearestHitMatchesTestingEveryTriangle) {
    const auto mesh = LumpyMesh();
    const Bvh bvh(mesh->positions, mesh->AllIndices());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> len(0.5f, 4.f);
    int hits = 0;
    for (int i = 0; i < 600; ++i) {
        // Rays from outside aimed near the middle, from inside, and short segments.
        const Vec3 o = i % 3 == 1 ? RandomUnit(rng) * 0.3f : RandomUnit(rng) * 3.f;
        const Vec3 d = glm::normalize(RandomUnit(rng) * 0.6f - o);
        const float maxT = i % 5 == 0 ? len(rng) : std::numeric_limits<float>::infinity();
        BvhHit fast, slow;
        const bool a = bvh.Raycast(o, d, maxT, fast);
        const bool b = bvh.RaycastBruteForce(o, d, maxT, slow);
        ASSERT_EQ(a, b) << "ray " << i;
        if (!a) continue;
        ++hits;
        ASSERT_FLOAT_EQ(fast.distance, slow.distance) << "ray " << i;
        if (fast.triangle == slow.triangle) {
            EXPECT_EQ(fast.barycentric, slow.barycentric);
        }
        const auto c = bvh.TriangleCorners(fast.triangle);
        const Vec2 w = fast.barycentric;
        const Vec3 p = mesh->positions[c[0]] * (1 - w.x - w.y) + mesh->positions[c[1]] * w.x +
                       mesh->positions[c[2]] * w.y;
        EXPECT_LT(glm::length(p - (o + d * fast.distance)), 1e-4f);
    }
    EXPECT_GT(hits, 300);
}

TEST(Bvh, BadTrianglesAreLeftOutAndTheRestStillWork) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vec3> pos{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}, {nan, 0, 0}};
    std::vector<std::uint32_t> idx{
        0, 2, 1,  // a real triangle
        0, 1, 3,  // all corners on a line: no area
        0, 0, 0,  // one point
        0, 1, 99, // a corner that does not exist
        0, 4, 2,  // a corner that is not a number
        1, 2,     // a stray pair, not a triangle
    };
    const Bvh bvh(pos, idx);
    EXPECT_EQ(bvh.triangleCount(), 5u);
    EXPECT_EQ(bvh.usableTriangleCount(), 1u);
    BvhHit h;
    ASSERT_TRUE(bvh.Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 10, h));
    EXPECT_EQ(h.triangle, 0u);
    EXPECT_FLOAT_EQ(h.distance, 1);
    EXPECT_FALSE(bvh.Raycast({1.5f, 1, 0}, {0, -1, 0}, 10, h)) << "the line-shaped triangle has no surface";
    EXPECT_FALSE(bvh.Raycast({0.2f, 1, 0.2f}, {0, 0, 0}, 10, h)) << "no direction";
    EXPECT_FALSE(bvh.Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 0.5f, h)) << "beyond maxT";
    EXPECT_FALSE(bvh.Raycast({nan, 1, 0.2f}, {0, -1, 0}, 10, h));

    const Bvh none(pos, {});
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.Raycast({0, 1, 0}, {0, -1, 0}, 10, h));
}

TEST(Bvh, FlatCoincidentTrianglesStillSplitAndHit) {
    // Thousands of triangles in one plane, many stacked on the same spot: boxes without
    // thickness and centroids that cannot be split by position.
    std::vector<Vec3> pos;
    std::vector<std::uint32_t> idx;
    for (int i = 0; i < 3000; ++i) {
        const float x = static_cast<float>(i % 10);
        const auto base = static_cast<std::uint32_t>(pos.size());
        pos.insert(pos.end(), {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    const Bvh bvh(pos, idx);
    BvhHit h;
    ASSERT_TRUE(bvh.Raycast({4.25f, 2, 0.25f}, {0, -1, 0}, 10, h));
    EXPECT_FLOAT_EQ(h.distance, 2);
}

TEST(Bvh, SharedPerMeshVersion) {
    auto mesh = smtest::MakePlane(4);
    const auto a = GetBvh(*mesh);
    EXPECT_EQ(GetBvh(*mesh), a) << "a second user gets the same tree";
    mesh->positions[0].y = 5;
    mesh->MarkChanged();
    const auto b = GetBvh(*mesh);
    EXPECT_NE(b, a);
    EXPECT_GT(b->bounds().max.y, 4.f);
}

// A tree built a little at a time (as the browser's one thread builds a shoe's) is the tree built
// at once, however small the steps, and the mesh has no tree to query before the last one.
TEST(Bvh, ATreeBuiltInStepsIsTheTreeBuiltAtOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto bad = std::make_shared<Mesh>();
    bad->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}, {nan, 0, 0}};
    bad->submeshes = {{0, 2, 1, 0, 1, 3, 0, 0, 0, 0, 1, 99, 0, 4, 2}};
    auto flat = std::make_shared<Mesh>();
    for (std::uint32_t i = 0; i < 3000; ++i) {
        const float x = static_cast<float>(i % 10);
        flat->positions.insert(flat->positions.end(), {{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 0}});
    }
    flat->submeshes = {{}};
    for (std::uint32_t i = 0; i < 9000; ++i)
        flat->submeshes[0].push_back(i);
    const struct {
        const char* name;
        MeshPtr mesh;
    } cases[] = {{"empty", std::make_shared<Mesh>()},
                 {"bad triangles", bad},
                 {"flat and stacked", flat},
                 {"lumpy sphere", LumpyMesh()}};
    for (const auto& c : cases) {
        const Mesh& mesh = *c.mesh;
        const Bvh whole(mesh.positions, mesh.AllIndices());
        for (std::size_t work : {std::size_t{1}, std::size_t{37}, std::size_t{5000}}) {
            mesh.bvhCache.reset();
            BvhBuild build(mesh);
            while (!build.Step(work))
                ASSERT_FALSE(mesh.bvhCache) << c.name << ": no tree before the last step";
            build.Keep(mesh);
            ASSERT_TRUE(mesh.bvhCache) << c.name;
            EXPECT_TRUE(*mesh.bvhCache == whole) << c.name << ", steps of " << work;
            EXPECT_EQ(GetBvh(mesh), mesh.bvhCache) << c.name << ": the kept tree is the mesh's shared one";
        }
    }
}

TEST(Bvh, ATreeBuiltInStepsIsNotKeptForAMeshThatChangedMeanwhile) {
    auto mesh = smtest::MakePlane(4);
    BvhBuild build(*mesh);
    build.Step(10);
    mesh->positions[0].y = 5;
    mesh->MarkChanged();
    build.Keep(*mesh);
    EXPECT_FALSE(mesh->bvhCache);
    EXPECT_GT(GetBvh(*mesh)->bounds().max.y, 4.f) << "built anew over the changed mesh";
}

} // namespace
