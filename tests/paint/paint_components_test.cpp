/*
 * Exercises the paint components together on small plane meshes. Brushes write into the textures
 * of the paintables they reach, either through a direct PaintAt or through a hit source that, on
 * each step, looks for a surface between two points and passes the hit to the brushes on or below
 * its object. Counters watch the same textures and report how much of each channel or colour is
 * present. The texture is the shared state, so most tests paint and then read texels or counts,
 * and changes made by moving the points show only after a Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/paint/ChannelCounter.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/paint/TexturePainter.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "support/TestMeshes.h"
#include "support/TestWorld.h"

namespace {
using namespace engine;

constexpr Color32 kUnpainted{0, 0, 0, 255};
// Alpha falls to 0 as paint goes on. This is what the mask override leaves in a texel, and painted
// texels are recognised by exact equality with it.
constexpr Color32 kPainted{255, 255, 255, 0};

// Plane paintables (side 2, facing +y, texture over the whole surface) in the level's mask
// set-up, and a brush.
class PaintTest : public smtest::TestWorld {
protected:
    // The plane reaches 1 unit to each side of its position. The override replaces whatever the
    // brush would paint, so CountPainted works for a brush of any colour. A test that needs the
    // brush's own colour has to clear the override.
    PaintableMesh* Paintable(const char* name, Vec3 position, int size = 128) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->mesh = plane_;
        auto* p = go->AddComponent<PaintableMesh>();
        auto tex = std::make_shared<Texture2D>(size, size);
        tex->Fill(kUnpainted);
        p->SetPaintTexture(tex);
        p->SetPaintOverride(kMaskPaintedColor, PaintBlendMode::Replace);
        return p;
    }
    PaintSphere* Brush(float radius) {
        auto* b = GameObject::Create("brush")->AddComponent<PaintSphere>();
        b->SetRadius(radius);
        // Red differs from the mask colour, so a texel that ignored the paintable's override would
        // not equal kPainted.
        b->SetColor({1, 0, 0, 1});
        return b;
    }
    // A texel's surface point on a plane paintable at the origin.
    static Vec3 SurfaceOf(const Texture2D& t, int x, int y) {
        // Takes the texel's centre, hence the half: in a texture 128 wide, column 0 stands for x =
        // -0.992, not -1.
        return {((x + 0.5f) / t.width() - 0.5f) * 2, 0, ((y + 0.5f) / t.height() - 0.5f) * 2};
    }
    static int CountPainted(const Texture2D& t) {
        int n = 0;
        for (const auto& c : t.Pixels())
            n += c == kPainted;
        return n;
    }
    MeshPtr plane_ = smtest::MakePlane(8);
};

TEST_F(PaintTest, OnlyEnabledActivePaintablesReceivePaint) {
    auto* a = Paintable("a", {-1, 0, 0});
    auto* b = Paintable("b", {1, 0, 0});
    auto* brush = Brush(0.5f);
    // The stamp straddles both planes.
    a->SetEnabled(false);
    EXPECT_GT(brush->PaintAt({0, 0, 0}), 0);
    EXPECT_EQ(CountPainted(*a->paintTexture()), 0) << "disabled";
    EXPECT_GT(CountPainted(*b->paintTexture()), 0);
    // Texel (10, 64) of b lies at about x = 0.16, z = 0.01 in the world, well inside the stamp.
    EXPECT_EQ(b->paintTexture()->GetPixel(10, 64), kPainted)
        << "the mesh's own set-up wins over the brush colour";

    a->SetEnabled(true);
    a->gameObject()->SetActive(false);
    brush->PaintAt({0, 0, 0});
    EXPECT_EQ(CountPainted(*a->paintTexture()), 0) << "inactive";
    a->gameObject()->SetActive(true);
    brush->PaintAt({0, 0, 0});
    EXPECT_GT(CountPainted(*a->paintTexture()), 0);

    const int before = CountPainted(*b->paintTexture());
    brush->SetEnabled(false);
    // Aimed at the middle of b, beyond the first stamp, where an enabled brush would still find
    // unpainted texels.
    EXPECT_EQ(brush->PaintAt({1, 0, 0}), 0) << "a disabled brush paints nothing";
    EXPECT_EQ(CountPainted(*b->paintTexture()), before);
}

TEST_F(PaintTest, MeshesSharingATextureShareIt) {
    // Two halves of one texture on two objects, as a shoe's parts are.
    auto tex = std::make_shared<Texture2D>(64, 64);
    tex->Fill(kUnpainted);
    for (int i = 0; i < 2; ++i) {
        auto mesh = smtest::MakePlane(4);
        // Squeezes u into half the texture: 0 to 0.5 for the first object, 0.5 to 1 for the
        // second.
        for (auto& uv : mesh->uvs)
            uv.x = uv.x * 0.5f + 0.5f * i;
        auto* go = GameObject::Create("half");
        go->transform()->SetPosition({i * 2.f, 0, 0});
        go->AddComponent<MeshFilter>()->mesh = mesh;
        auto* p = go->AddComponent<PaintableMesh>();
        p->SetPaintTexture(tex);
        // Without a margin neither half paints over the edge into the other's texels.
        p->SetSeamMargin(0);
    }
    auto* counter = GameObject::Create("counter")->AddComponent<ChannelCounter>();
    counter->SetTexture(tex);
    // The two planes cover x from -1 to 3, so their farthest corner is about 2.24 from the centre
    // and a radius of 5 covers everything. These paintables have no override, so the brush's red
    // arrives: red is full and green stays 0.
    Brush(5)->PaintAt({1, 0, 0});
    EXPECT_EQ(counter->count(1), 0) << "red brush";
    EXPECT_EQ(counter->count(0), 64 * 64) << "both islands painted, each texel once";
}

TEST_F(PaintTest, HitSourceStrokeConnectsFramesAndResetBreaksIt) {
    auto* p = Paintable("plane", {0, 0, 0});
    const Texture2D& tex = *p->paintTexture();
    auto* source = GameObject::Create("hit source");
    auto* hit = source->AddComponent<HitBetween>();
    auto* brush = source->AddComponent<PaintSphere>();
    const float r = 0.05f;
    brush->SetRadius(r);
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    hit->pointA = a;
    hit->pointB = b;
    // Sets the points one above and one below the plane at y = 0, so the segment crosses it at (x,
    // 0, z).
    auto place = [&](float x, float z) {
        a->SetPosition({x, 1, z});
        b->SetPosition({x, -1, z});
    };
    // The inverse of SurfaceOf: x = -0.8 falls in column 12 of 128. Coordinates must stay below 1,
    // where the index would leave the texture.
    auto painted = [&](Vec3 world) {
        const int x = static_cast<int>((world.x / 2 + 0.5f) * tex.width());
        const int y = static_cast<int>((world.z / 2 + 0.5f) * tex.height());
        return tex.GetPixel(x, y) == kPainted;
    };

    // Two frames 32 radii apart: the connector fills the band between them.
    place(-0.8f, -0.5f);
    Step();
    ASSERT_TRUE(hit->hasHit());
    EXPECT_NEAR(hit->lastHit().point.x, -0.8f, 1e-5f);
    EXPECT_EQ(hit->lastHit().normal, Vec3(0, 1, 0));
    EXPECT_EQ(hit->lastHit().paintable.get(), p);
    place(0.8f, -0.5f);
    Step();
    int gaps = 0, strays = 0;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            const Vec3 s = SurfaceOf(tex, x, y);
            const float dz = std::fabs(s.z + 0.5f);
            // Only 0.9 of the radius is demanded, since a row of round stamps has a scalloped
            // edge. On the outer side, 0.02 allows a little more than one texel, which is 2 / 128
            // = 0.0156 wide.
            const bool onBand = s.x >= -0.8f && s.x <= 0.8f && dz <= 0.9f * r;
            const bool done = tex.GetPixel(x, y) == kPainted;
            gaps += onBand && !done;
            strays += done && dz > r + 0.02f;
        }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(strays, 0);

    // A reset (as at a new press) starts a new stroke: no join.
    place(-0.8f, 0.5f);
    Step();
    hit->ResetConnector();
    place(0.8f, 0.5f);
    Step();
    EXPECT_TRUE(painted({-0.8f, 0, 0.5f}));
    EXPECT_TRUE(painted({0.8f, 0, 0.5f}));
    EXPECT_FALSE(painted({0, 0, 0.5f}));

    // Disabling ends the stroke too, and a disabled source paints nothing.
    hit->SetEnabled(false);
    place(-0.8f, 0.2f);
    Step();
    EXPECT_FALSE(painted({-0.8f, 0, 0.2f}));
    hit->SetEnabled(true);
    Step();
    EXPECT_TRUE(painted({-0.8f, 0, 0.2f}));

    // Coinciding points, or a segment that misses, paint nothing and break the stroke.
    const auto before = tex.Pixels();
    place(0, 0.8f);
    // A segment of no length has no direction to look along.
    b->SetPosition(a->position());
    Step();
    EXPECT_FALSE(hit->hasHit());
    place(0.8f, 0.8f);
    // Replaces what place() set: both ends are now above the plane.
    a->SetPosition({0.8f, 1, 0.8f});
    b->SetPosition({0.8f, 0.5f, 0.8f});
    Step();
    EXPECT_FALSE(hit->hasHit()) << "the segment ends above the plane";
    EXPECT_TRUE(tex.Pixels() == before);
    hit->pointB = nullptr;
    Step();
    EXPECT_FALSE(hit->hasHit());
}

TEST_F(PaintTest, HitCacheFindsBrushesAddedLater) {
    auto* p = Paintable("plane", {0, 0, 0}, 32);
    auto* source = GameObject::Create("hit source");
    auto* hit = source->AddComponent<HitBetween>();
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetPosition({0, 1, 0});
    b->SetPosition({0, -1, 0});
    hit->pointA = a;
    hit->pointB = b;
    Step();
    EXPECT_TRUE(hit->hasHit()) << "hits without a brush, paints nothing";
    EXPECT_EQ(CountPainted(*p->paintTexture()), 0);
    auto* child = GameObject::Create("tip", source->transform());
    child->AddComponent<PaintSphere>()->SetRadius(0.2f);
    // The brush on the child is found without clearing the cache, although an earlier hit had
    // found none. Only a search that found brushes is kept.
    Step();
    const int first = CountPainted(*p->paintTexture());
    EXPECT_GT(first, 0);
    // Larger than the first brush, so the painted count would grow if it took part. It does so
    // only after ClearHitCache, which also drops the current hit.
    source->AddComponent<PaintSphere>()->SetRadius(0.6f);
    Step();
    EXPECT_EQ(CountPainted(*p->paintTexture()), first) << "the cache holds the brushes it found";
    hit->ClearHitCache();
    EXPECT_FALSE(hit->hasHit());
    Step();
    EXPECT_GT(CountPainted(*p->paintTexture()), first);
}

TEST_F(PaintTest, CountersStayExactThroughRandomStrokes) {
    auto* p = Paintable("plane", {0, 0, 0}, 96);
    // With the override in place every stroke would leave the same mask colour, and the random
    // colours and blend modes would never reach the texture.
    p->ClearPaintOverride();
    auto* go = p->gameObject();
    auto* half = go->AddComponent<ChannelCounter>();
    auto* low = go->AddComponent<ChannelCounter>();
    // A second threshold on the same texture checks that each counter judges the texels by its own
    // setting.
    low->SetThreshold(0.1f);
    auto* white = go->AddComponent<ColorCounter>();
    white->SetColor(kMaskPaintedColor);
    auto* red = go->AddComponent<ColorCounter>();
    red->SetColor({1, 0, 0, 1});
    red->SetTolerance(0.2f);
    auto* brush = Brush(0.2f);
    const Texture2D& tex = *p->paintTexture();

    // The fixed seed repeats the same strokes on each run. Positions reach 1.2 while the plane
    // ends at 1, so some strokes hang over the edge or miss.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> u(0, 1), pos(-1.2f, 1.2f);
    auto check = [&](int step) {
        SCOPED_TRACE(testing::Message() << "after stroke " << step);
        // Compares the running tally with a full count of the texture, without tolerance, so a
        // single texel counted wrongly fails.
        EXPECT_EQ(half->ratios(), half->RecountRatios());
        EXPECT_EQ(low->ratios(), low->RecountRatios());
        EXPECT_EQ(white->count(), white->RecountMatches());
        EXPECT_EQ(red->count(), red->RecountMatches());
    };
    for (int i = 0; i < 120; ++i) {
        brush->SetRadius(u(rng) * 0.35f);
        const float pick = u(rng);
        brush->SetColor(pick < 0.3f
                            ? Color(1, 0, 0, 1)
                            : (pick < 0.5f ? kMaskPaintedColor : Color(u(rng), u(rng), u(rng), u(rng))));
        brush->SetBlendMode(u(rng) < 0.5f ? PaintBlendMode::Replace : PaintBlendMode::AlphaBlend);
        brush->SetHardness(u(rng) < 0.5f ? 1.f : u(rng));
        brush->SetOpacity(u(rng) < 0.5f ? 1.f : u(rng));
        brush->PaintAt({pos(rng), (u(rng) - 0.5f) * 0.2f, pos(rng)});
        if (i % 25 == 7) p->paintTexture()->SetPixel(i, i, {255, 0, 0, 255}); // someone else writes
        if (i == 60) red->SetEnabled(false);
        if (i == 80) red->SetEnabled(true); // recounts what it missed
        if (i % 20 == 19) check(i);
    }
    // The tallies would also agree on an untouched texture, so these checks make sure that the
    // strokes really painted something.
    EXPECT_GT(half->ratioR(), 0.05f);
    EXPECT_GT(white->count(), 0);
    EXPECT_EQ(half->total(), static_cast<std::int64_t>(tex.width()) * tex.height());

    p->paintTexture()->Fill(kUnpainted);
    EXPECT_EQ(half->ratios(), Vec4(0, 0, 0, 1)) << "a fill by someone else is seen";
}

TEST_F(PaintTest, CombinedReadingAveragesEnabledCounters) {
    EXPECT_EQ(ChannelCounter::GetRatioRGBA(), Vec4(0)) << "no counter";
    auto* a = Paintable("a", {-5, 0, 0}, 16);
    auto* b = Paintable("b", {5, 0, 0}, 16);
    a->paintTexture()->Fill({255, 0, 0, 255});
    b->paintTexture()->Fill({0, 0, 0, 0});
    auto* ca = a->gameObject()->AddComponent<ChannelCounter>();
    auto* cb = b->gameObject()->AddComponent<ChannelCounter>();
    EXPECT_EQ(ca->ratios(), Vec4(1, 0, 0, 1));
    // The plain mean of (1, 0, 0, 1) and (0, 0, 0, 0).
    EXPECT_EQ(ChannelCounter::GetRatioRGBA(), Vec4(0.5f, 0, 0, 0.5f));
    cb->SetEnabled(false);
    EXPECT_EQ(ChannelCounter::GetRatioRGBA(), Vec4(1, 0, 0, 1));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(ChannelCounter::GetRatioRGBA(), Vec4(0)) << "none enabled and active";
    a->gameObject()->SetActive(true);
    cb->SetEnabled(true);

    // The level's mask: painting raises red, green and blue and lowers alpha.
    b->paintTexture()->Fill(kUnpainted);
    const Vec4 start = ChannelCounter::GetRatioRGBA();
    // The mean of a's (1, 0, 0, 1) and b's (0, 0, 0, 1).
    EXPECT_EQ(start, Vec4(0.5f, 0, 0, 1));
    Brush(0.5f)->PaintAt({5, 0, 0});
    const Vec4 now = ChannelCounter::GetRatioRGBA();
    EXPECT_GT(now.y, 0);
    EXPECT_LT(now.w, start.w);
    Destroy(b->gameObject());
    // The reading is taken after a step, which lets the destruction go through first.
    Step();
    EXPECT_EQ(ChannelCounter::GetRatioRGBA(), Vec4(1, 0, 0, 1)) << "destroyed counters leave the reading";
}

} // namespace
