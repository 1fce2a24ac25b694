// The generated sneakers as geometry: sizes, budgets, clean meshes, UV islands that never
// overlap, and paths of the right length lying on their parts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ContentFixture.h"
#include "content/shoes/ShoeStage.h"
#include "platform/geometry/Bvh.h"

using namespace engine;
using content::ShoeKind;

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One test per kind, so each stays quick and the kinds run side by side.
class KindGeometry : public ::testing::TestWithParam<ShoeKind> {};

TEST_P(KindGeometry, IsAWholeShoeWithinBudget) {
    {
        const ShoeKind kind = GetParam();
        // The fixture's static map owns the shoe, so the reference stays valid while other kinds
        // are added, and the tests of one process share a single generation.
        const auto& shoe = smtest::Shoe(kind);
        SCOPED_TRACE(shoe.name);
        EXPECT_GE(shoe.parts.size(), 3u);
        EXPECT_LE(shoe.parts.size(), 8u);
        EXPECT_LE(shoe.TriangleCount(), 20000u);
        const Vec3 size = shoe.bounds.Size();
        // The axes follow from these checks: x runs along the shoe, y is up with the ground at 0,
        // and z is the width.
        EXPECT_NEAR(size.x, content::kShoeLength, 0.2f) << "about two units long, heel to toe";
        EXPECT_NEAR(shoe.bounds.min.y, 0.f, 0.02f) << "stands on the ground";
        EXPECT_LT(size.y, 1.5f);
        EXPECT_LT(size.z, 0.95f);
        std::set<std::string> names;
        for (const auto& part : shoe.parts) {
            SCOPED_TRACE(part.name);
            // insert gives false in second when the name is already in the set, so the later of
            // two equal names is the one reported.
            EXPECT_TRUE(names.insert(part.name).second) << "part names are unique within a shoe";
            const Mesh& m = *part.mesh;
            ASSERT_GT(m.TriangleCount(), 0u);
            // Both sizes are asserted before the loop because it indexes the normals by vertex
            // number; a shorter array would be read past its end.
            ASSERT_EQ(m.normals.size(), m.positions.size());
            ASSERT_EQ(m.uvs.size(), m.positions.size());
            for (std::size_t i = 0; i < m.positions.size(); ++i) {
                ASSERT_TRUE(Finite(m.positions[i])) << "vertex " << i;
                ASSERT_TRUE(Finite(m.normals[i])) << "normal " << i;
                ASSERT_NEAR(glm::length(m.normals[i]), 1.f, 1e-3f) << "normal " << i;
            }
        }
    }
}

// The shoe reads as smooth: across the edges of the big panels, the vertex normals of the two
// ends stay close (no creases).
TEST(ShoeGeometry, NormalsAreSmoothAcrossTheBigPanels) {
    for (ShoeKind kind : {ShoeKind::ColorFull, ShoeKind::HoopClassic, ShoeKind::AirBubble}) {
        const auto& shoe = smtest::Shoe(kind);
        for (const auto& part : shoe.parts) {
            // Only the vamp and midsole are held to this; parts of other roles are left out of the
            // crease count.
            if (part.role != content::PartRole::Vamp && part.role != content::PartRole::Midsole) continue;
            SCOPED_TRACE(shoe.name + "/" + part.name);
            const Mesh& m = *part.mesh;
            const auto idx = m.AllIndices();
            int sharp = 0;
            for (std::size_t t = 0; t < idx.size(); t += 3)
                for (int e = 0; e < 3; ++e) {
                    // The modulo closes the triangle: corners 0-1, 1-2, then 2-0. An edge shared
                    // by two triangles is visited once from each.
                    const auto a = idx[t + e], b = idx[t + (e + 1) % 3];
                    // For unit normals the dot product is the cosine of the angle between them, so
                    // a smaller value means a wider angle. The limit is about 0.819; normals 40
                    // degrees apart give about 0.766 and count as sharp.
                    if (glm::dot(m.normals[a], m.normals[b]) < std::cos(glm::radians(35.f))) ++sharp;
                }
            // A few creases are tolerated, just under one per hundred edge visits: with 3000
            // indices the limit is 30, so 29 pass and 30 fail.
            EXPECT_LT(sharp, static_cast<int>(idx.size() / 100)) << "edges with a crease over 35 degrees";
        }
    }
}

TEST_P(KindGeometry, UvIslandsStayInsideTheTextureAndNeverOverlap) {
    {
        const ShoeKind kind = GetParam();
        const auto& shoe = smtest::Shoe(kind);
        SCOPED_TRACE(shoe.name);
        // Islands of all parts go into one list because the parts of a shoe are painted into one
        // texture, so islands of different parts must keep apart just as those of one part do.
        std::vector<std::pair<std::size_t, Rect>> all;
        for (std::size_t p = 0; p < shoe.parts.size(); ++p) {
            const auto& part = shoe.parts[p];
            ASSERT_FALSE(part.islands.empty()) << part.name;
            for (const Rect& r : part.islands) {
                EXPECT_GE(r.x, 0.f);
                EXPECT_GE(r.y, 0.f);
                EXPECT_LE(r.x + r.width, 1.f);
                EXPECT_LE(r.y + r.height, 1.f);
                all.emplace_back(p, r);
            }
            for (const Vec2 uv : part.mesh->uvs) {
                bool inside = false;
                for (const Rect& r : part.islands)
                    inside = inside || r.Contains(uv);
                // The gap check below looks only at the rectangles, so it says something about the
                // mesh only if every UV lies inside one of them.
                ASSERT_TRUE(inside) << part.name << " uv (" << uv.x << ", " << uv.y
                                    << ") outside its islands";
            }
        }
        // Turns the padding from texels into UV units. A texel is widest in UV on a small texture,
        // so a gap that suffices at this size spans more texels on a larger one.
        const float pad = static_cast<float>(content::kIslandPaddingTexels) / content::kMinPaintTextureSize;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const Rect &a = all[i].second, &b = all[j].second;
                // Two upright rectangles are apart when a wide enough gap separates them along
                // either axis, on either side. The factor 0.99 forgives float rounding for islands
                // packed at exactly the padding: with a pad of 0.01, an island ending at 0.25
                // needs its neighbour to start at 0.2599 or later.
                const bool apart = a.x + a.width + pad * 0.99f <= b.x || b.x + b.width + pad * 0.99f <= a.x ||
                                   a.y + a.height + pad * 0.99f <= b.y || b.y + b.height + pad * 0.99f <= a.y;
                EXPECT_TRUE(apart) << "islands " << i << " and " << j << " overlap or touch";
            }
    }
}

TEST_P(KindGeometry, PathsLastBetweenOneAndAHalfAndFourSecondsAndLieOnTheirParts) {
    {
        const ShoeKind kind = GetParam();
        const auto& shoe = smtest::Shoe(kind);
        for (const auto& part : shoe.parts) {
            SCOPED_TRACE(shoe.name + "/" + part.name);
            const auto& path = part.path;
            // Must come before the next check, where the unsigned size() - 1 would wrap around on
            // an empty path.
            ASSERT_GE(path.points.size(), 4u);
            ASSERT_EQ((path.points.size() - 1) % 3, 0u) << "anchor, control, control, anchor ...";
            // One normal per anchor, not per point: 10 points make 3 segments, 4 anchors and 4
            // normals.
            ASSERT_EQ(path.normals.size(), path.SegmentCount() + 1);
            EXPECT_GE(path.length, content::kMinPathLength);
            EXPECT_LE(path.length, content::kMaxPathLength);
            // The anchors sit on (or just above) the part: the brush's line along the normal
            // meets the part's mesh, except where the path hops between separate pieces. The
            // laces' path hovers over the lacing, between the laces as much as over them.
            if (part.role == content::PartRole::Laces) continue;
            const auto bvh = GetBvh(*part.mesh);
            std::size_t misses = 0;
            for (std::size_t a = 0; a < path.normals.size(); ++a) {
                // Anchors are every third point, with two controls between them, so normal 3
                // belongs to point 9.
                const Vec3 p = path.points[a * 3];
                ASSERT_TRUE(Finite(p));
                const Vec3 n = path.normals[a];
                BvhHit hit;
                // The ray starts one brush reach above the anchor and ends one reach below it, so
                // an anchor may hover a little or sink in and still count as on the part.
                if (!bvh->Raycast(p + n * content::kBrushReach, -n, 2 * content::kBrushReach, hit)) ++misses;
            }
            // Fewer than two fifths of the anchors may miss, written without division to stay in
            // whole numbers: of 10 anchors, 3 misses pass (15 < 20) and 4 fail (20 < 20).
            EXPECT_LT(misses * 5, path.normals.size() * 2) << "anchors off the part";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, KindGeometry, ::testing::ValuesIn(content::ShoeKinds()),
                         [](const ::testing::TestParamInfo<ShoeKind>& info) {
                             // The kind's name becomes the end of the test's name, so it must be
                             // unique and hold only letters, digits and underscores, as GoogleTest
                             // requires.
                             return std::string(content::ShoeKindName(info.param));
                         });

} // namespace
