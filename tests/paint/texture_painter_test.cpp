/*
 * Checks painting with sphere stamps on a mesh's texture, where a texel changes when the surface
 * point it stands for lies within the stamp's radius. A stamp is placed in world space, and a
 * surface bundles the mesh, its BVH, the placement matrix and the seam margin in texels. Expected
 * results come from the plane's geometry worked out in the test, from a brute-force painter that
 * must agree pixel for pixel, and from single texels of small UV islands. Further tests cover the
 * texel map cached on the mesh, blending and falloff, degenerate input and the filling of UV
 * islands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/paint/TexelMap.h"
#include "platform/paint/TexturePainter.h"
#include "support/TestMeshes.h"

namespace {
using namespace engine;

constexpr Color32 kBackground{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// The matrices act on a point from right to left: scale, then rotation, then translation. A
// negative scale factor mirrors the object.
Mat4 Place(Vec3 position, Quat rotation, Vec3 scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

// Hardness and blend mode stay at the stamp's defaults, under which the tests expect covered
// texels to read back as exactly kRed when the default colour is used.
SphereStamp Hard(Vec3 center, float radius, Color color = Color::FromVec4({1, 0, 0, 1})) {
    SphereStamp s;
    s.center = center;
    s.radius = radius;
    s.color = color;
    return s;
}

// The plane mesh of side 2 maps texture coordinates linearly onto its surface, so every
// texel stands for exactly one surface point; the painter must change those within the
// radius and no other, whatever the placement.
TEST(TexturePainter, PaintsExactlyTheTexelsWithinTheRadius) {
    struct Case {
        const char* what;
        Mat4 placement;
        Vec3 localCenter; // sphere centre in the plane's local space (off the surface in y)
        float radius;
    };
    // The uneven scale makes the world-space sphere an ellipsoid in local space, so distances
    // measured there would pick the wrong texels. The mirrored placement has a negative
    // determinant, which flips the triangles' winding. The last case centres the sphere on a
    // corner, so only a quarter of its disc lies on the plane.
    const Case cases[] = {
        {"in place", Mat4(1), {0.2f, 0.1f, -0.3f}, 0.4f},
        {"moved, turned, scaled",
         Place({0.3f, 2, -1}, AngleAxis(30, {1, 1, 0}), Vec3(1.5f)),
         {-0.4f, 0.05f, 0.5f},
         0.5f},
        {"uneven scale", Place({0, 0, 0}, AngleAxis(90, {0, 1, 0}), {2, 1, 0.5f}), {0.1f, 0.2f, 0.1f}, 0.6f},
        {"mirrored", Place({1, 0, 0}, Quat(1, 0, 0, 0), {-1, 1, 1}), {0.7f, 0, 0.7f}, 0.45f},
        {"at the edge", Mat4(1), {-1, 0, -1}, 0.3f},
    };
    const auto mesh = smtest::MakePlane(8);
    const auto bvh = GetBvh(*mesh);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = std::make_shared<Texture2D>(128, 96);
        tex->Fill(kBackground);
        // The fill touches the whole texture. Taking its dirty rect here keeps it from making the
        // dirty check below pass for every texel.
        tex->TakeDirtyRect();
        PaintCanvas canvas(tex);
        // The stamp's centre goes through the placement but its radius does not: the radius is a
        // world-space length, even on a scaled object.
        const Vec3 center = Vec3(c.placement * Vec4(c.localCenter, 1));
        const int changed =
            PaintSphereOnMesh(canvas, {mesh.get(), bvh.get(), c.placement, 1.5f}, Hard(center, c.radius));

        int expected = 0, ambiguous = 0;
        // Squared distances include the sphere's height above the plane. In the first case the
        // centre is 0.1 off the surface with radius 0.4, so the painted disc has a radius of only
        // sqrt(0.16 - 0.01), about 0.39.
        const float r2 = c.radius * c.radius;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                // A texel is judged by its centre: x = 64 of 128 gives u = 64.5 / 128, about
                // 0.504, which is local x of about 0.008 on a plane running from -1 to 1.
                const float u = (x + 0.5f) / tex->width(), v = (y + 0.5f) / tex->height();
                const Vec3 surface = Vec3(c.placement * Vec4((u - 0.5f) * 2, 0, (v - 0.5f) * 2, 1));
                const float d2 = glm::dot(surface - center, surface - center);
                const Color32 got = tex->GetPixel(x, y);
                if (std::fabs(d2 - r2) < 1e-4f * r2) { // on the rim: float rounding decides
                    ++ambiguous;
                    // Rim texels count as the painter decided them, so the total can still be
                    // compared exactly with the number it returns.
                    expected += got == kRed;
                    continue;
                }
                const bool inside = d2 <= r2;
                expected += inside;
                ASSERT_EQ(got, inside ? kRed : kBackground) << "texel " << x << "," << y;
                if (inside) {
                    // The rect is half-open: its far edges, x + width and y + height, are the
                    // first column and row outside it.
                    const IntRect d = tex->DirtyRect();
                    ASSERT_TRUE(x >= d.x && y >= d.y && x < d.x + d.width && y < d.y + d.height) << "dirty";
                }
            }
        // Guards the test itself: a stamp that missed the plane, or a tolerance that swallowed
        // many texels, would let the loop above pass without proving much.
        EXPECT_GT(expected, 50);
        EXPECT_LT(ambiguous, 8);
        EXPECT_EQ(changed, expected);
    }
}

// Both painters get the same stamps on textures of their own, and counts and pixels are compared
// after every step, so a failure names the first stamp at which they part.
TEST(TexturePainter, MatchesTheBruteForceReferenceOnACurvedMesh) {
    const auto mesh = smtest::MakeUvSphere(16, 24);
    const auto bvh = GetBvh(*mesh);
    // An even placement (as in play) and two that stretch and shear the distances.
    Mat4 sheared = Place({0, 0.2f, 0}, AngleAxis(-35, {0, 1, 1}), Vec3(1));
    // Matrices are stored by column, so this adds 0.4 of world x for every unit of local y: a
    // shear that no mix of rotation and scale along the axes gives.
    sheared[1] += Vec4(0.4f, 0, 0, 0);
    const Mat4 placements[] = {Place({0.5f, 0, 0}, AngleAxis(20, {0, 0, 1}), Vec3(1.3f)),
                               Place({0, 0, 1}, AngleAxis(70, {1, 0, 0}), {1.6f, 0.7f, 1.1f}), sheared};
    for (const Mat4& placement : placements) {
        auto fastTex = std::make_shared<Texture2D>(256, 128), slowTex = std::make_shared<Texture2D>(256, 128);
        PaintCanvas fast(fastTex), slow(slowTex);
        // The fixed seed is set anew for each placement, so all three go through the same random
        // sequence and a failure can be repeated.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> unit(-1, 1), rad(0.05f, 0.6f), ch(0, 1);
        // Picks a point 0.8 to 1.2 units from the local origin in a random direction, then places
        // it, so centres fall at varying depths rather than on one shell.
        auto surfacePoint = [&] {
            const Vec3 dir = glm::normalize(Vec3(unit(rng), unit(rng), unit(rng)));
            return Vec3(placement * Vec4(dir * (1 + 0.2f * unit(rng)), 1));
        };
        const PaintSurface surface{mesh.get(), bvh.get(), placement, 2.f};
        // The textures are not cleared between stamps, so later stamps also paint over texels that
        // already carry other colours.
        for (int i = 0; i < 25; ++i) {
            const SphereStamp s = Hard(surfacePoint(), rad(rng), {ch(rng), ch(rng), ch(rng), 1});
            const int a = PaintSphereOnMesh(fast, surface, s);
            const int b = PaintSphereOnMeshBruteForce(slow, surface, s);
            ASSERT_EQ(a, b) << "stamp " << i;
            ASSERT_TRUE(fastTex->Pixels() == slowTex->Pixels()) << "stamp " << i;
        }
        // A stroke's frames: stamps along a line, several painted in one pass (more than one
        // pass of them for the longest).
        for (int count : {2, 5, 13}) {
            // The centres include both ends: with 5 stamps they lie at 0, 0.25, 0.5, 0.75 and 1 of
            // the way. Dividing by count - 1 requires at least two stamps.
            const Vec3 from = surfacePoint(), to = surfacePoint();
            std::vector<Vec3> centers;
            for (int k = 0; k < count; ++k)
                centers.push_back(glm::mix(from, to, static_cast<float>(k) / (count - 1)));
            const SphereStamp s = Hard(from, 0.15f, {ch(rng), ch(rng), ch(rng), 1});
            const int a = PaintSpheresOnMesh(fast, surface, s, centers);
            const int b = PaintSpheresOnMeshBruteForce(slow, surface, s, centers);
            ASSERT_EQ(a, b) << count << " stamps";
            ASSERT_TRUE(fastTex->Pixels() == slowTex->Pixels()) << count << " stamps";
        }
    }
}

// The seam margin repeats the paint of the island's edge. A triangle thin in texture space but
// long on the surface stretches its margin far along the surface: texels of the margin must not
// stand for those far places, or a stamp nowhere near the triangle would paint them.
TEST(TexturePainter, MarginOfAThinTriangleStandsForItsEdge) {
    auto mesh = std::make_shared<Mesh>();
    // One texel high in texture space, ten units high on the surface.
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 10, 0}};
    // On the 64-texel texture the island spans columns 16 to 48 and only row 32, so one texel step
    // in v is ten units on the surface.
    mesh->uvs = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.5f + 1.f / 64}};
    mesh->submeshes = {{0, 1, 2}};
    const auto bvh = GetBvh(*mesh);
    struct Case {
        const char* what;
        Vec3 center;
        bool paintsMargin;
    };
    const Case cases[] = {
        // Texel (20, 30) lies 1.5 texels below the island's bottom edge: carried past the edge
        // it would stand for (0.14, -15, 0), where this stamp is.
        {"far past the edge", {0.14f, -15, 0}, false},
        {"on the edge", {0.2f, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = std::make_shared<Texture2D>(64, 64);
        tex->Fill(kBackground);
        PaintCanvas canvas(tex);
        // A margin of 2 texels is enough to reach texel (20, 30), whose centre is 1.5 below the
        // edge. The nearest edge point is about (0.14, 0, 0), only 0.06 from the second stamp's
        // centre and 15 from the first's.
        const PaintSurface surface{mesh.get(), bvh.get(), Mat4(1), 2.f};
        const SphereStamp s = Hard(c.center, 0.5f);
        EXPECT_EQ(PaintSphereOnMesh(canvas, surface, s) > 0, c.paintsMargin);
        EXPECT_EQ(tex->GetPixel(20, 30) == kRed, c.paintsMargin) << "a margin texel under the edge";
        auto slow = std::make_shared<Texture2D>(64, 64);
        slow->Fill(kBackground);
        PaintCanvas slowCanvas(slow);
        PaintSphereOnMeshBruteForce(slowCanvas, surface, s);
        EXPECT_TRUE(tex->Pixels() == slow->Pixels()) << "as the reference paints";
    }
}

// The painter's map of a mesh follows the mesh's changes and the size of the texture it paints.
TEST(TexturePainter, FollowsMeshChangesAndTextureSizes) {
    auto mesh = smtest::MakePlane(4);
    const SphereStamp s = Hard({0.5f, 0, 0.5f}, 0.4f);
    auto paint = [&](int size) {
        auto tex = std::make_shared<Texture2D>(size, size);
        tex->Fill(kBackground);
        PaintCanvas canvas(tex);
        // The BVH is fetched again for each call, so neither painter is handed a pointer from
        // before the mesh changed.
        PaintSphereOnMesh(canvas, {mesh.get(), GetBvh(*mesh).get(), Mat4(1), 1.5f}, s);
        auto slow = std::make_shared<Texture2D>(size, size);
        slow->Fill(kBackground);
        PaintCanvas slowCanvas(slow);
        PaintSphereOnMeshBruteForce(slowCanvas, {mesh.get(), GetBvh(*mesh).get(), Mat4(1), 1.5f}, s);
        EXPECT_TRUE(tex->Pixels() == slow->Pixels()) << size << " texels a side";
        return tex;
    };
    const auto before = paint(64);
    paint(32);
    paint(48);
    EXPECT_TRUE(paint(64)->Pixels() == before->Pixels()) << "the same mesh and size paint alike";
    for (auto& p : mesh->positions)
        p = {-p.x, p.y, p.z}; // the plane mirrored: the stamp now falls on the other half
    // The positions were edited in place, so the mesh has to be told before anything derived from
    // them is asked for again.
    mesh->MarkChanged();
    const auto mirrored = paint(64);
    // Texel 48 has its centre at u = 48.5 / 64, which is x of about 0.52, close to the stamp's
    // centre at 0.5. Once mirrored it stands for -0.52, and texel 15 takes over its old place.
    EXPECT_EQ(before->GetPixel(48, 48), kRed);
    EXPECT_EQ(mirrored->GetPixel(48, 48), kBackground);
    EXPECT_EQ(mirrored->GetPixel(15, 48), kRed);
}

// A map made a few texels at a time (as the browser's one thread makes a shoe's) is the map made
// at once, and the mesh finds it only once it is whole.
TEST(TexturePainter, ATexelMapMadeInStepsIsTheMapMadeAtOnce) {
    // The last two cases have nothing to map, yet their builds must still finish and leave one map
    // in the cache like the others.
    const struct {
        const char* name;
        MeshPtr mesh;
        int width, height;
    } cases[] = {{"sphere", smtest::MakeUvSphere(16, 24), 256, 128},
                 {"plane, odd size", smtest::MakePlane(5), 37, 61},
                 {"no triangles", std::make_shared<Mesh>(), 64, 64},
                 {"no texture", smtest::MakePlane(2), 0, 64}};
    for (const auto& c : cases) {
        const Mesh& mesh = *c.mesh;
        const auto whole = TexelMap::Build(mesh, c.width, c.height, 1.5f);
        // One unit of work per step forces the most interruptions, while the larger amounts stop
        // at other places or finish in few steps; the result must not depend on where the build
        // paused.
        for (std::size_t work : {std::size_t{1}, std::size_t{300}, std::size_t{20000}}) {
            // Empties what an earlier round kept; otherwise the check for no map during the steps
            // would fail, and the size check could count an old map.
            mesh.texelMapCache.clear();
            TexelMapBuild build(mesh, c.width, c.height, 1.5f);
            while (!build.Step(work))
                ASSERT_TRUE(mesh.texelMapCache.empty()) << c.name << ": no map before the last step";
            build.Keep(mesh);
            ASSERT_EQ(mesh.texelMapCache.size(), 1u) << c.name;
            EXPECT_TRUE(*mesh.texelMapCache[0] == *whole) << c.name << ", steps of " << work;
            // Compares pointers, not contents: a later request with the same size and margin must
            // be served from the cache rather than build a second map.
            EXPECT_EQ(GetTexelMap(mesh, c.width, c.height, 1.5f), mesh.texelMapCache[0]) << c.name;
        }
    }
}

TEST(TexturePainter, SeamMarginPaintsPastTheIslandEdge) {
    // One triangle's UV island in the middle of the texture; everything around is untouched
    // by the triangle itself, only by its margin.
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // In texels the island's left edge is at 16. Texel (16, 32) stands for about (0.02, 0, 0.52),
    // well inside the stamp at (0, 0, 0.5), so it is painted with or without a margin.
    mesh->uvs = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}};
    mesh->submeshes = {{0, 2, 1}};
    const auto bvh = GetBvh(*mesh);
    for (float margin : {0.f, 2.f}) {
        auto tex = std::make_shared<Texture2D>(64, 64);
        tex->Fill(kBackground);
        PaintCanvas canvas(tex);
        PaintSphereOnMesh(canvas, {mesh.get(), bvh.get(), Mat4(1), margin}, Hard({0, 0, 0.5f}, 0.3f));
        // Texel column 15 has its centre 0.5 texel left of the island's left edge (u = 0.25).
        EXPECT_EQ(tex->GetPixel(15, 32) == kRed, margin > 0) << "margin " << margin;
        EXPECT_EQ(tex->GetPixel(16, 32), kRed);
        // The centre of column 12 is 3.5 texels left of the edge, more than the wider margin of 2.
        EXPECT_EQ(tex->GetPixel(12, 32), kBackground) << "beyond the margin";
    }
}

TEST(TexturePainter, BlendModesAndFalloff) {
    const auto mesh = smtest::MakePlane(2);
    const auto bvh = GetBvh(*mesh);
    auto tex = std::make_shared<Texture2D>(64, 64);
    PaintCanvas canvas(tex);
    const PaintSurface surface{mesh.get(), bvh.get(), Mat4(1), 1.5f};
    tex->Fill({0, 0, 255, 255});
    SphereStamp s = Hard({0, 0, 0}, 0.5f, {1, 0, 0, 0.5f});
    s.blendMode = PaintBlendMode::AlphaBlend;
    // Half of 255 rounds to 128 for both red and blue. The second stamp moves each channel half
    // the remaining way: red from 128 to 192, blue from 128 to 64.
    PaintSphereOnMesh(canvas, surface, s);
    EXPECT_EQ(tex->GetPixel(32, 32), (Color32{128, 0, 128, 255})) << "half red over blue";
    PaintSphereOnMesh(canvas, surface, s);
    EXPECT_EQ(tex->GetPixel(32, 32), (Color32{192, 0, 64, 255})) << "a second stamp blends again";
    tex->Fill({0, 0, 255, 255});
    // All three spheres cover the texel at the middle. Blending once per sphere would take red
    // past the 128 that a single blend gives.
    const Vec3 overlapping[] = {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}};
    PaintSpheresOnMesh(canvas, surface, s, overlapping);
    EXPECT_EQ(tex->GetPixel(32, 32), (Color32{128, 0, 128, 255})) << "stamps of one application blend once";

    tex->Fill({0, 0, 0, 255});
    // Building the stamp anew also drops the AlphaBlend mode set above, so here the mask colour's
    // low alpha is written to the texture instead of serving as opacity.
    s = Hard({0, 0, 0}, 0.5f, kMaskPaintedColor);
    s.hardness = 0;
    PaintSphereOnMesh(canvas, surface, s);
    // With radius 0.5 on a plane 2 wide, the radius spans 16 texels. The three samples lie at
    // about 0.04, 0.53 and 0.97 of it, hence the loose bounds around full, half and no paint.
    const Color32 centre = tex->GetPixel(32, 32), halfway = tex->GetPixel(32 + 8, 32),
                  rim = tex->GetPixel(32 + 15, 32);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.a, 15);
    EXPECT_GT(halfway.r, 100);
    EXPECT_LT(halfway.r, 155);
    EXPECT_LT(rim.r, 20) << "fades out at the edge";

    auto rgb = std::make_shared<Texture2D>(16, 16, TextureFormat::RGB24);
    PaintCanvas rgbCanvas(rgb);
    PaintSphereOnMesh(rgbCanvas, surface, Hard({0, 0, 0}, 0.5f, kMaskPaintedColor));
    EXPECT_EQ(rgb->GetPixel(8, 8), (Color32{255, 255, 255, 255})) << "no alpha to write";
}

TEST(TexturePainter, BadInputPaintsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto plane = smtest::MakePlane(2);
    // The next meshes each break one thing: no area in texture space (a point, then a line), no
    // area on the surface, no UVs at all, and an index beyond the vertices. Most keep the stamp
    // over the mesh, so distance alone would not stop the paint.
    auto flatUv = smtest::MakePlane(2);
    for (auto& uv : flatUv->uvs)
        uv = {0.5f, 0.5f};
    auto lineUv = smtest::MakePlane(2);
    for (auto& uv : lineUv->uvs)
        uv.y = 0.5f;
    auto collapsed = smtest::MakePlane(2);
    for (auto& p : collapsed->positions)
        p.z = 0;
    auto noUv = smtest::MakePlane(2);
    noUv->uvs.clear();
    auto brokenIndex = smtest::MakePlane(1);
    brokenIndex->submeshes = {{0, 1, 77}};
    struct Case {
        const char* what;
        MeshPtr mesh;
        Mat4 placement;
        SphereStamp stamp;
    };
    // The flat scale leaves the plane's shape as it is, since its y is 0 already, but the matrix
    // can no longer be inverted. Painting nothing is the expected answer even though the surface
    // lies under the stamp.
    const Case cases[] = {
        {"zero radius", plane, Mat4(1), Hard({0, 0, 0}, 0)},
        {"negative radius", plane, Mat4(1), Hard({0, 0, 0}, -1)},
        {"radius not a number", plane, Mat4(1), Hard({0, 0, 0}, nan)},
        {"centre not a number", plane, Mat4(1), Hard({nan, 0, 0}, 0.5f)},
        {"far away", plane, Mat4(1), Hard({0, 5, 0}, 0.5f)},
        {"all UVs on one point", flatUv, Mat4(1), Hard({0, 0, 0}, 0.5f)},
        {"all UVs on one line", lineUv, Mat4(1), Hard({0, 0, 0}, 0.5f)},
        {"triangles without area", collapsed, Mat4(1), Hard({0, 0, 0}, 0.5f)},
        {"no texture coordinates", noUv, Mat4(1), Hard({0, 0, 0}, 0.5f)},
        {"corner out of range", brokenIndex, Mat4(1), Hard({0, 0, 0}, 0.5f)},
        {"object scaled flat", plane, glm::scale(Mat4(1), {1, 0, 1}), Hard({0, 0, 0}, 0.5f)},
        {"object scaled to nothing", plane, glm::scale(Mat4(1), Vec3(0)), Hard({0, 0, 0}, 0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = std::make_shared<Texture2D>(32, 32);
        tex->Fill(kBackground);
        const auto before = tex->Pixels();
        PaintCanvas canvas(tex);
        const auto bvh = GetBvh(*c.mesh);
        EXPECT_EQ(PaintSphereOnMesh(canvas, {c.mesh.get(), bvh.get(), c.placement, 1.5f}, c.stamp), 0);
        // The reference has to refuse the same input, and it shares the canvas, so the pixel
        // comparison that follows covers both painters.
        EXPECT_EQ(PaintSphereOnMeshBruteForce(canvas, {c.mesh.get(), bvh.get(), c.placement, 1.5f}, c.stamp),
                  0);
        EXPECT_TRUE(tex->Pixels() == before);
    }
}

TEST(TexturePainter, FillMeshUvsCoversTheIslands) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->uvs = {{0, 0}, {0.5f, 0}, {0, 0.5f}};
    mesh->submeshes = {{0, 1, 2}};
    Texture2D tex(32, 32);
    tex.Fill({0, 0, 0, 0});
    const int n = FillMeshUvs(tex, *mesh, {0, 0, 0, 255}, 0);
    // The island is half of a 16 by 16 texel square, 128 texels. The 16 texels whose centres lie
    // right on the slanted edge may go either way, giving 120 or 136, which the tolerance allows.
    EXPECT_NEAR(n, 16 * 16 / 2, 16);
    EXPECT_EQ(tex.GetPixel(2, 2).a, 255);
    EXPECT_EQ(tex.GetPixel(20, 20).a, 0);
}

} // namespace
