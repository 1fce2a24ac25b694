// Images, fills, canvas-group alpha and the batcher, read from the vertices a canvas builds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

// Sums the triangles' areas from their cross products. Each is taken as positive, so winding does
// not matter and overlapping triangles add to the total instead of cancelling. Writing the bound
// as i + 2 avoids unsigned wrap-around on an empty mesh.
float Area(const UiMeshBuilder& m) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const UiVertex &p = m.vertices[m.indices[i]], &q = m.vertices[m.indices[i + 1]],
                       &r = m.vertices[m.indices[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Starts inside out, so the first vertex sets all four sides; a mesh without vertices leaves it
// that way.
struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Extent ExtentOf(const UiMeshBuilder& m) {
    Extent e;
    for (const auto& v : m.vertices) {
        e.x0 = std::min(e.x0, v.x);
        e.y0 = std::min(e.y0, v.y);
        e.x1 = std::max(e.x1, v.x);
        e.y1 = std::max(e.y1, v.y);
    }
    return e;
}

class CanvasBatchTest : public UiTest {
protected:
    Image* MakeImage(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
        return Element(name, center, size, parent)->gameObject()->AddComponent<Image>();
    }
};

// Out-of-range values go to the nearer end and NaN is stored as 0. An ordinary clamp would let NaN
// through, and the comparison below would then fail, as NaN equals nothing.
TEST_F(CanvasBatchTest, FillAmountIsStoredClamped) {
    Image* img = MakeImage("bar", {540, 960}, {200, 100});
    const struct {
        float in, stored;
    } cases[] = {{0.3f, 0.3f},
                 {-0.5f, 0.f},
                 {1.5f, 1.f},
                 {1.f, 1.f},
                 {std::numeric_limits<float>::infinity(), 1.f},
                 {-std::numeric_limits<float>::infinity(), 0.f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (const auto& c : cases) {
        img->SetFillAmount(c.in);
        EXPECT_EQ(img->fillAmount(), c.stored) << c.in;
    }
}

TEST_F(CanvasBatchTest, FilledImagesCoverTheFilledPart) {
    Image* img = MakeImage("fill", {540, 960}, {200, 100});
    img->SetType(Image::Type::Filled);
    const float full = 200.f * 100.f;
    // The bounds are relative to the image's centre, so the 200 x 100 rectangle spans -100..100 by
    // -50..50. A horizontal fill of 0.25 from origin 0 covers 50 units, x from -100 to -50.
    const struct {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area; // share of the rectangle
        Extent within;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {-100, -50, -50, 50}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {50, -50, 100, 50}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {-100, 0, 100, 50}},
        // From the bottom, clockwise: the left half first.
        {Image::FillMethod::Radial360, 0, true, 0.5f, 0.5f, {-100, -50, 0, 50}},
        // From the top, clockwise: the top right quarter.
        {Image::FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0, 0, 100, 50}},
        // From the bottom, counter-clockwise: the bottom right quarter.
        {Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0, -50, 100, 0}},
        {Image::FillMethod::Radial360, 3, true, 1.f, 1.f, {-100, -50, 100, 50}},
        {Image::FillMethod::Radial180, 0, true, 1.f, 1.f, {-100, -50, 100, 50}},
        {Image::FillMethod::Radial90, 0, true, 1.f, 1.f, {-100, -50, 100, 50}},
    };
    // One image serves all cases; each sets method, origin, direction and amount, so nothing
    // carries over from the case before.
    for (const auto& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        const UiMeshBuilder& m = img->Geometry();
        EXPECT_NEAR(Area(m), full * c.area, 1.f) << static_cast<int>(c.method) << " origin " << c.origin;
        // The area alone would accept the right share in the wrong place, and the bounds alone
        // would accept an empty mesh, so both are checked.
        const Extent e = ExtentOf(m);
        EXPECT_GE(e.x0, c.within.x0 - 1e-3f);
        EXPECT_GE(e.y0, c.within.y0 - 1e-3f);
        EXPECT_LE(e.x1, c.within.x1 + 1e-3f);
        EXPECT_LE(e.y1, c.within.y1 + 1e-3f);
    }
    // An empty fill must give no triangles at all, not triangles without area.
    img->SetFillAmount(0);
    EXPECT_TRUE(img->Geometry().indices.empty());
}

TEST_F(CanvasBatchTest, SlicedImagesKeepTheirCornersAtAnySize) {
    Image* img = MakeImage("panel", {540, 960}, {200, 100});
    auto sprite = ShapeSprites::RoundedRect(10); // border 12 texels on every side
    ASSERT_TRUE(sprite);
    img->SetSprite(sprite);
    img->SetType(Image::Type::Sliced);
    const float b = sprite->border.x;
    ASSERT_GT(b, 0);
    auto cornerWidth = [&] {
        const UiMeshBuilder& m = img->Geometry();
        // Four vertices for each quad, none shared between neighbours. The width below relies on
        // the bottom left quad coming first, with its opposite corners at 0 and 2.
        EXPECT_EQ(m.vertices.size(), 36u);        // nine quads
        return m.vertices[2].x - m.vertices[0].x; // bottom left quad
    };
    EXPECT_NEAR(cornerWidth(), b, 1e-3f);
    img->rectTransform()->SetSizeDelta({600, 300});
    EXPECT_NEAR(cornerWidth(), b, 1e-3f);
    EXPECT_NEAR(Area(img->Geometry()), 600.f * 300.f, 1.f);
    img->SetPixelsPerUnitMultiplier(2);
    EXPECT_NEAR(cornerWidth(), b / 2, 1e-3f);
    // Smaller than its corners: the corners shrink and still meet, without folding over.
    img->SetPixelsPerUnitMultiplier(1);
    // Two full corners would need 2b in a space of b, so each has to shrink to half. Had the quads
    // folded over each other, the summed area would exceed b * b.
    img->rectTransform()->SetSizeDelta({b, b});
    EXPECT_NEAR(Area(img->Geometry()), b * b, 1e-2f);
}

TEST_F(CanvasBatchTest, CanvasGroupAlphaMultipliesEverythingBelow) {
    RectTransform* outer = Element("outer", {540, 960}, {800, 800});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = Element("inner", {0, 0}, {600, 600}, outer);
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* img = MakeImage("img", {0, 0}, {100, 100}, inner);
    img->SetColor({1, 1, 1, 0.8f});

    auto firstAlpha = [&] {
        const UiBatch& b = canvas->BuildBatch();
        // -1 marks a batch without vertices, which an alpha of 0 could not be told apart from.
        return b.vertices.empty() ? -1 : static_cast<int>(b.vertices[0].color.a);
    };
    // 0.2 of 255 is 51; without the outer group it is 0.4, hence 102.
    EXPECT_EQ(firstAlpha(), 51); // 0.5 * 0.5 * 0.8
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_EQ(firstAlpha(), 102); // 0.5 * 0.8
    innerGroup->SetIgnoreParentGroups(false);
    innerGroup->SetAlpha(2.f); // stored clamped
    EXPECT_EQ(innerGroup->alpha(), 1.f);
    // The same number by another way: the inner group now counts as 1 and the outer one gives the
    // 0.5.
    EXPECT_EQ(firstAlpha(), 102);
    outer->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(firstAlpha(), -1); // nothing drawn at all
}

TEST_F(CanvasBatchTest, BatchesByTextureWithoutChangingWhatIsOnTop) {
    ASSERT_TRUE(LoadUiFonts());
    auto panel = ShapeSprites::RoundedRect(16);
    // Ten buttons, each a panel with a label on it, side by side: two textures, two calls.
    for (int i = 0; i < 10; ++i) {
        // Centres 90 units apart and 80 wide leave gaps of 10, so no button overlaps the next.
        // That allows all panels to be drawn in one call and all labels in a second.
        Image* bg = MakeImage("button" + std::to_string(i), {100.f + 90.f * i, 300}, {80, 80});
        bg->SetSprite(panel);
        auto* label = GameObject::CreateWith<RectTransform>("label", bg->transform())->AddComponent<Text>();
        label->SetText("A");
        static_cast<RectTransform*>(label->transform())->Stretch();
    }
    EXPECT_EQ(canvas->BuildBatch().DrawCalls(), 2u);

    // A panel laid over a label must still draw over it: a third call.
    Image* over = MakeImage("over", {100, 300}, {60, 60});
    // Shares the first call's texture but lies on the first button's label, so joining that call
    // would put it underneath.
    over->SetSprite(panel);
    const UiBatch& b = canvas->BuildBatch();
    ASSERT_EQ(b.DrawCalls(), 3u);
    EXPECT_EQ(b.commands[0].texture, panel->texture);
    EXPECT_EQ(b.commands[1].texture, Font::Atlas());
    EXPECT_EQ(b.commands[2].texture, panel->texture);
    // One quad: the third call holds the covering panel alone, and the ten others stay batched.
    EXPECT_EQ(b.commands[2].indexCount, 6u);
}

TEST_F(CanvasBatchTest, MasksClipAndDropWhatIsOutside) {
    RectTransform* view = Element("viewport", {540, 960}, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("inside", {0, 0}, {100, 100}, view);
    // Centred 600 above the viewport's middle, it starts at 550, while the viewport ends at 200.
    MakeImage("outside", {0, 600}, {100, 100}, view);
    const UiBatch& b = canvas->BuildBatch();
    // The four vertices are the inside image's quad; the viewport has no graphic of its own.
    ASSERT_EQ(b.vertices.size(), 4u);
    // Clip rectangle in screen pixels: the viewport spans canvas 340..740 x 760..1160.
    EXPECT_NEAR(b.vertices[0].clip[0], 170, 1e-3f);
    // Screen pixels are half the canvas units: the left edge 340 becomes 170 and the top edge 1160
    // becomes 580.
    EXPECT_NEAR(b.vertices[0].clip[3], 580, 1e-3f);
}

// A shape made ahead in shares of its rows, then finished at once when it is asked for, is the
// shape drawn whole: a ring is its own mirror top to bottom and left to right, whatever rows
// each share drew. A shape made over several frames ahead is given as it is, later, at once.
TEST(ShapeSpritesAhead, AShapeMadeInSharesIsTheShapeDrawnWhole) {
    const auto mirrored = [](const SpritePtr& sprite) {
        const Texture2D& t = *sprite->texture;
        const auto x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
        const auto w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
        int painted = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color32 c = t.GetPixel(x0 + x, y0 + y);
                painted += c.a > 0;
                for (const Color32 m :
                     {t.GetPixel(x0 + w - 1 - x, y0 + y), t.GetPixel(x0 + x, y0 + h - 1 - y)})
                    if (m.a != c.a) return false;
            }
        return painted > w * h / 10;
    };
    // Sizes no other test draws, so each is made here.
    ShapeSprites::Want([] { return ShapeSprites::Ring(97, 9); });
    EXPECT_FALSE(ShapeSprites::MakeWanted(97 * 10)) << "ten rows are not the whole ring";
    const SpritePtr ring = ShapeSprites::Ring(97, 9); // finished now, at once
    ASSERT_TRUE(ring);
    EXPECT_TRUE(mirrored(ring));
    EXPECT_TRUE(ShapeSprites::MakeWanted(1)) << "the ring was made when it was asked for";

    ShapeSprites::Want([] { return ShapeSprites::Ring(83, 5); });
    int frames = 1;
    while (!ShapeSprites::MakeWanted(83 * 7))
        ++frames;
    EXPECT_GT(frames, 5);
    const SpritePtr ahead = ShapeSprites::Ring(83, 5);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(mirrored(ahead));
    EXPECT_EQ(ahead->rect.width, 83);
}

} // namespace
} // namespace smtest
