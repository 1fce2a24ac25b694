/*
 * Checks the arithmetic that turns anchors, pivot, size and offsets into rectangles, and how those
 * rectangles behave when a parent is resized or swapped or the screen changes. Most tests hang
 * children on a 400 x 200 parent at the canvas centre and compare results with values worked out
 * by hand. Local values are in canvas units, while world values are screen pixels, half as large
 * at the fixture's scale. The checks follow the setters with no frame stepped between them, so new
 * values must be visible at once.
 */
#include <gtest/gtest.h>

#include "ui/UiFixture.h"

namespace smtest {
namespace {

void ExpectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;          // expected, local to the child
    Vec2 localPosition; // expected, in the parent (400 x 200, pivot centred)
};

class RectTransformTest : public UiTest {
protected:
    RectTransform* Parent() {
        RectTransform* p = Element("Parent", {540, 960}, {400, 200});
        return p;
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    // The size is the anchored span of the parent plus sizeDelta, and the pivot is placed at the
    // same fraction of that span. For the middle column, half of 400 plus 10 gives 210 wide; its
    // left pivot sits at a quarter of the parent, -200 + 100 = -100, and since the rectangle is
    // measured from the pivot its x is 0.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {0, 0}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 20}, {0, 0, 50, 50}, {-190, -80}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {60, 40}, {-5, -5}, {-60, -40, 60, 40}, {195, 95}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {-200, -80, 400, 80}, {0, 100}},
        {"middle column, left pivot",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0.5f},
         {10, 0},
         {0, 0},
         {0, -100, 210, 200},
         {-100, 0}},
    };
    RectTransform* parent = Parent();
    for (const auto& c : cases) {
        auto* rt =
            static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(c.name, parent)->transform());
        rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        ExpectRect(rt->rect(), c.rect, c.name);
        EXPECT_NEAR(rt->localPosition().x, c.localPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(rt->localPosition().y, c.localPosition.y, 1e-3f) << c.name;
        // The anchored position must survive the trip through the local position, whatever the
        // anchors and pivot are.
        EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(rt->anchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoringWhenTheParentIsResized) {
    RectTransform* parent = Parent();
    auto make = [&](const char* name) {
        return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    };
    RectTransform* corner = make("corner");
    corner->Set({0, 0}, {0, 0}, {0, 0}, {50, 50}, {10, 20});
    RectTransform* stretched = make("stretched");
    // The margins run left, bottom, right, top: 400 - 10 - 30 leaves 360 wide and 200 - 20 - 40
    // leaves 140 high.
    stretched->Stretch(10, 20, 30, 40);
    RectTransform* topRight = make("topRight");
    topRight->Set({1, 1}, {1, 1}, {1, 1}, {60, 40}, {-5, -5});
    RectTransform* grandchild = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("grandchild", stretched)->transform());
    grandchild->Set({1, 0}, {1, 0}, {1, 0}, {20, 20}, {0, 0});

    ExpectRect(stretched->rect(), {-180, -70, 360, 140}, "stretched before");
    // The parent's edges move out to 300 and 150 from its centre. Point-anchored children keep
    // their distance to their corner, so the bottom left one goes to -300 + 10 = -290, while the
    // stretched one keeps its margins and grows to 560 x 240.
    parent->SetSizeDelta({600, 300});

    EXPECT_NEAR(corner->localPosition().x, -290, 1e-3f);
    EXPECT_NEAR(corner->localPosition().y, -130, 1e-3f);
    ExpectRect(stretched->rect(), {-280, -120, 560, 240}, "stretched after");
    EXPECT_NEAR(stretched->offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(stretched->offsetMax().y, -40, 1e-3f);
    EXPECT_NEAR(topRight->localPosition().x, 295, 1e-3f);
    EXPECT_NEAR(topRight->localPosition().y, 145, 1e-3f);
    // Two levels down: the grandchild stays in the bottom right corner of the stretched child.
    EXPECT_NEAR(grandchild->localPosition().x, 280, 1e-3f);
    EXPECT_NEAR(grandchild->localPosition().y, -120, 1e-3f);
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAndWorldCornersAreScreenPixels) {
    RectTransform* parent = Parent();
    auto* rt =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("child", parent)->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->rect(), {-180, -70, 360, 140}, "offsets");
    // The edges lie at -190 and 170 across and at -80 and 60 up, so the centred pivot lands at -10
    // on both axes although no position was set.
    EXPECT_NEAR(rt->localPosition().x, -10, 1e-3f);
    EXPECT_NEAR(rt->localPosition().y, -10, 1e-3f);

    // The parent sits at the canvas centre (540, 960); the canvas is drawn at half scale.
    const auto corners = rt->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_NEAR(corners[0].x, (540 - 190) * 0.5f, 1e-3f);
    EXPECT_NEAR(corners[0].y, (960 - 80) * 0.5f, 1e-3f);
    EXPECT_NEAR(corners[2].x, (540 + 170) * 0.5f, 1e-3f);
    EXPECT_NEAR(corners[2].y, (960 + 60) * 0.5f, 1e-3f);
    EXPECT_TRUE(rt->ContainsScreenPoint({(540 + 160) * 0.5f, (960 + 50) * 0.5f}));
    // Only x is outside here: the right edge is at 540 + 170, and a height of 480 pixels is well
    // within 440 to 510.
    EXPECT_FALSE(rt->ContainsScreenPoint({(540 + 180) * 0.5f, 480}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlacement) {
    RectTransform* a = Element("A", {300, 300}, {200, 200});
    RectTransform* b = Element("B", {800, 1500}, {300, 100});
    auto* child = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("child", a)->transform());
    child->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 40}, {50, 50});
    const Vec3 before = child->position();
    // The world position is kept, so the anchored position has to change. The child is at 250, 250
    // on the canvas, and seen from B's bottom left corner that is (-400, -1200).
    child->SetParent(b, true);
    EXPECT_NEAR(child->position().x, before.x, 1e-3f);
    EXPECT_NEAR(child->position().y, before.y, 1e-3f);
    // Read back against the new parent: B's bottom left is at (650, 1450).
    EXPECT_NEAR(child->anchoredPosition().x, (300 - 100 + 50) - 650.f, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, (300 - 100 + 50) - 1450.f, 1e-3f);
}

struct ScaleCase {
    Canvas::ScaleMode mode;
    float match;
    int w, h;
    float scale;
};

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    // The reference is 1080 x 1920. Expand takes the smaller of the width and height ratios and
    // Shrink the larger: a 1080 x 1080 screen has ratios 1 and 0.5625. Matching follows the width
    // at 0 and the height at 1; halfway it is the geometric mean, so ratios 0.5 and 1 give 0.7071,
    // not 0.75.
    const ScaleCase cases[] = {
        {Canvas::ScaleMode::Expand, 0, 540, 960, 0.5f},
        {Canvas::ScaleMode::Expand, 0, 1080, 1080, 0.5625f},
        {Canvas::ScaleMode::Shrink, 0, 1080, 1080, 1.f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 0, 720, 1600, 0.6666667f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 1, 1000, 960, 0.5f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, 540, 1920, 0.70710678f},
        {Canvas::ScaleMode::ConstantPixelSize, 0, 800, 600, 1.f},
    };
    RectTransform* bar =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("bar", root())->transform());
    // A width of -40 against the stretched anchors leaves 20 free on each side, and the top edge
    // hangs 20 below the canvas top.
    bar->Set({0, 1}, {1, 1}, {0.5f, 1}, {-40, 100}, {0, -20});
    for (const auto& c : cases) {
        canvas->SetScaleMode(c.mode);
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->UpdateScreen(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        // The canvas takes the screen's shape, not the reference's: at 1080 x 1080 with scale
        // 0.5625 it is 1920 x 1920 units, and the bar's side margins are 11.25 pixels.
        EXPECT_NEAR(root()->rect().width * c.scale, static_cast<float>(c.w), 1e-2f);
        EXPECT_NEAR(root()->rect().height * c.scale, static_cast<float>(c.h), 1e-2f);
        // A top bar anchored with margins follows the top of every screen.
        const Rect wr = bar->WorldRect();
        EXPECT_NEAR(wr.y + wr.height, c.h - 20 * c.scale, 1e-2f);
        EXPECT_NEAR(wr.x, 20 * c.scale, 1e-2f);
        EXPECT_NEAR(wr.width, c.w - 40 * c.scale, 1e-2f);
    }
}

} // namespace
} // namespace smtest
