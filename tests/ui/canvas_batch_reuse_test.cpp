// A canvas draws its previous batch again on frames where nothing below it changed, and every
// kind of change brings a batch identical to one built from scratch.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

// A deep copy of a batch, comparable field by field.
struct Snapshot {
    // The vectors are copied because BuildBatch hands back a batch the canvas keeps and may build
    // again. A reference held across two builds would compare the new batch with itself.
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    struct Command {
        // Texture pointers serve only as identities to compare. They keep nothing alive and must
        // not be dereferenced, since a case may have dropped the texture since.
        const void* texture;
        const void* renderTexture;
        std::uint32_t firstIndex, indexCount;
        bool operator==(const Command&) const = default;
    };
    std::vector<Command> commands;

    explicit Snapshot(const UiBatch& b) : vertices(b.vertices), indices(b.indices) {
        for (const UiDrawCommand& c : b.commands)
            commands.push_back({c.texture.get(), c.renderTexture.get(), c.firstIndex, c.indexCount});
    }
    bool operator==(const Snapshot& o) const {
        // The sizes are compared first because memcmp reads the left side's byte count from both
        // arrays. The comparison is by bits, so even a rounding difference in one coordinate makes
        // two batches unequal.
        return vertices.size() == o.vertices.size() &&
               std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(UiVertex)) == 0 &&
               indices == o.indices && commands == o.commands;
    }
};

// Turns its object a little every frame, as an animation would.
class Spinner : public MonoBehaviour {
public:
    // The turn comes from the frame loop rather than from the test, so the canvas has to notice it
    // without any call made on its behalf.
    void Update() override { transform()->Rotate({0, 0, 3}); }
};

class CanvasBatchReuseTest : public UiTest {
protected:
    // Builds one scene holding something for each kind of change the table in
    // EveryChangeGivesTheBatchOfAFullRebuild makes.
    CanvasBatchReuseTest() {
        // A constructor cannot use ASSERT macros, so the result is kept for a test body to check.
        fontsLoaded = LoadUiFonts();
        panelSprite = ShapeSprites::RoundedRect(16);
        circleSprite = ShapeSprites::Circle(32);

        panel = Element("panel", {540, 1400}, {600, 300});
        panelImage = panel->gameObject()->AddComponent<Image>();
        panelImage->SetSprite(panelSprite);
        RectTransform* labelRt = Element("label", {0, 0}, {0, 0}, panel);
        // Stretched with an inset of 20 on each side, the label takes its size from the panel: 560
        // by 260 inside 600 by 300. Resizing the panel therefore has to change the label as well.
        labelRt->Stretch(20, 20, 20, 20);
        label = labelRt->gameObject()->AddComponent<Text>();
        label->SetText("Level 3");
        label->SetFontSize(60);

        RectTransform* barRt = Element("bar", {540, 1200}, {800, 40});
        bar = barRt->gameObject()->AddComponent<Image>();
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        // Half full, so that later amounts both differ from it and change the geometry.
        bar->SetFillAmount(0.5f);

        fade = Element("fade", {300, 900}, {300, 300});
        fadeGroup = fade->gameObject()->AddComponent<CanvasGroup>();
        // Below 1, so the group already affects the vertices before a case touches it.
        fadeGroup->SetAlpha(0.8f);
        fadeImage = Element("fadeImage", {0, 0}, {200, 200}, fade)->gameObject()->AddComponent<Image>();
        fadeImage->SetSprite(circleSprite);
        button = MakeButton("button", {800, 900}, {240, 120}, &clicks);

        // A scrolling list of cells laid out by a grid.
        view = Element("view", {540, 400}, {700, 500});
        view->gameObject()->AddComponent<Image>();
        viewMask = view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Element("content", {0, 0}, {700, 900}, view);
        // The content is 900 tall in a view 500 tall, which leaves 400 units to scroll. Without
        // that surplus the scrolling case would have nothing to move.
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 900}, {0, 0});
        grid = content->gameObject()->AddComponent<GridLayoutGroup>();
        // Four cells and their gaps take 4 * 150 + 3 * 10 = 630 of the 700 units of width; a fifth
        // would need 790.
        grid->SetCellSize({150, 150});
        grid->SetSpacing({10, 10});
        for (int i = 0; i < 12; ++i)
            AddCell(i);
        scroll->SetContent(content);

        raw = Element("raw", {900, 1700}, {100, 100})->gameObject()->AddComponent<RawImage>();
        // Takes the texture the circle sprite lies on, not the sprite, so what it shows is chosen
        // by the uv rectangle alone.
        raw->SetTexture(circleSprite->texture);
        spinner = Element("spinner", {150, 1700}, {100, 100});
        spinner->gameObject()->AddComponent<Image>()->SetSprite(circleSprite);
        // Runs two frames before any test body, so the tests start from a scene that has already
        // been updated.
        Step(2);
    }

    RectTransform* AddCell(int i) {
        // The position given here does not matter, as the grid above places the cell.
        RectTransform* cell = Element("cell" + std::to_string(i), {0, 0}, {150, 150}, content);
        cell->gameObject()->AddComponent<Image>()->SetSprite(panelSprite);
        return cell;
    }

    // The batch a full walk of the tree gives now.
    Snapshot FreshBatch() {
        // Marking the root makes the next build walk the tree, which also cures a stale batch.
        // Take the snapshot under test before calling this, or the staleness it should reveal is
        // gone.
        root()->MarkUiChanged();
        return Snapshot(canvas->BuildBatch());
    }

    bool fontsLoaded = false;
    // The button holds this counter's address and raises it on each click.
    int clicks = 0;
    SpritePtr panelSprite, circleSprite;
    RectTransform *panel = nullptr, *fade = nullptr, *view = nullptr, *content = nullptr, *spinner = nullptr;
    // These point at components the scene owns. The case table destroys bar partway through, so
    // cases added after that one must not use it.
    Image *panelImage = nullptr, *bar = nullptr, *fadeImage = nullptr;
    Text* label = nullptr;
    CanvasGroup* fadeGroup = nullptr;
    Button* button = nullptr;
    RectMask2D* viewMask = nullptr;
    ScrollRect* scroll = nullptr;
    GridLayoutGroup* grid = nullptr;
    RawImage* raw = nullptr;
};

TEST_F(CanvasBatchReuseTest, AnIdleFrameDrawsThePreviousBatchWithoutBuilding) {
    RectTransform* hidden =
        Element("closedPopup", {0, 0}, {100, 100}, Element("popup", {540, 960}, {400, 400}));
    hidden->gameObject()->AddComponent<Image>();
    hidden->parent()->gameObject()->SetActive(false);
    // Takes in the popup added and closed above, so the count read next is a baseline with no
    // change pending.
    canvas->BuildBatch();
    const std::uint64_t builds = canvas->batchBuilds();
    const Snapshot before(canvas->batch());
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        // The same size the canvas already has, so this call must not count as a change.
        canvas->UpdateScreen(540, 960);
        // Setters given the values the UI already holds change nothing either.
        label->SetText("Level 3");
        bar->SetFillAmount(0.5f);
        fadeGroup->SetAlpha(0.8f);
        panel->SetAnchoredPosition(panel->anchoredPosition());
        // A closed popup's rays keep turning; nothing of it is drawn.
        hidden->Rotate({0, 0, 5});
        // The alpha runs 0, 0.1, up to 0.4, so unlike the setters above this gives the image a new
        // value on each pass. Only its being hidden keeps the batch valid.
        hidden->GetComponent<Image>()->SetColor({1, 1, 1, 0.1f * static_cast<float>(frame)});
        canvas->BuildBatch();
    }
    // The loop asked for five batches, and each request must have been answered with the kept one.
    EXPECT_EQ(canvas->batchBuilds(), builds);
    EXPECT_TRUE(Snapshot(canvas->batch()) == before);

    // The first change afterwards builds once, and the frame after it is idle again.
    bar->SetFillAmount(0.75f);
    canvas->BuildBatch();
    // The second call finds nothing new, so two calls add one to the count, not two.
    canvas->BuildBatch();
    EXPECT_EQ(canvas->batchBuilds(), builds + 1);
}

TEST_F(CanvasBatchReuseTest, EveryChangeGivesTheBatchOfAFullRebuild) {
    // The text and glyph atlas cases need glyphs to draw.
    ASSERT_TRUE(fontsLoaded);
    // The cases run in order on one scene and their effects add up. Some rely on the one before:
    // "activated" shows what "deactivated" hid, and the Step case finishes the pending
    // destruction. Moving or removing a row can leave a neighbour with nothing to change.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool changesLook = true; // false: the change must only not leave a stale batch
    } cases[] = {
        {"image colour",
         [&] {
             panelImage->SetColor({1, 0.5f, 0.5f, 1});
         }},
        {"selectable tint",
         [&] {
             panelImage->SetTint({0.7f, 0.7f, 0.7f, 1});
         }},
        {"renderer alpha", [&] { fadeImage->SetRendererAlpha(0.3f); }},
        {"sprite (texture)", [&] { panelImage->SetSprite(circleSprite); }},
        {"fill amount", [&] { bar->SetFillAmount(0.9f); }},
        {"image type", [&] { bar->SetType(Image::Type::Simple); }},
        {"text content", [&] { label->SetText("Level 4"); }},
        {"text look",
         [&] {
             label->SetOutline({0, 0, 0, 1}, 4);
         }},
        {"raw image uv",
         [&] {
             // Narrows the image to a quarter of the texture, half of each side.
             raw->SetUvRect({0, 0, 0.5f, 0.5f});
         }},
        {"vertices marked stale", [&] { bar->SetVerticesDirty(); }, false},
        {"anchored position",
         [&] {
             panel->SetAnchoredPosition({500, 1450});
         }},
        {"size (stretched child follows)",
         [&] {
             // The label's size goes to 660 by 320 through its stretch, though only the panel is
             // set.
             panel->SetSizeDelta({700, 360});
         }},
        {"anchors",
         [&] {
             panel->SetAnchors({0.1f, 0}, {0.1f, 0});
         }},
        {"pivot",
         [&] {
             panel->SetPivot({0, 0});
         }},
        {"local scale",
         [&] {
             fade->SetLocalScale({1.2f, 1.2f, 1});
         }},
        {"rotation",
         [&] {
             fade->SetLocalEulerAngles({0, 0, 20});
         }},
        {"world position",
         [&] {
             // World space here is screen pixels. At 540 pixels for 1080 canvas units, pixel 100
             // is canvas unit 200.
             button->transform()->SetPosition({100, 100, 0});
         }},
        {"layout group setting",
         [&] {
             // Four cells now take 4 * 150 + 3 * 30 = 690 units, still within 700, so the gaps
             // widen while the row length can stay the same.
             grid->SetSpacing({30, 30});
         }},
        {"layout group child added", [&] { AddCell(12); }},
        {"reparent", [&] { raw->transform()->SetParent(panel, false); }},
        {"sibling order", [&] { panel->SetAsLastSibling(); }},
        {"element added",
         [&] {
             Element("new", {540, 700}, {50, 50})->gameObject()->AddComponent<Image>();
         }},
        {"destroyed (pending)", [&] { Destroy(content->GetChild(0)->gameObject()); }},
        {"destroyed at the end of the frame", [&] { Step(); }, false},
        {"destroyed at once", [&] { DestroyImmediate(content->GetChild(0)->gameObject()); }},
        {"deactivated", [&] { fade->gameObject()->SetActive(false); }},
        {"activated", [&] { fade->gameObject()->SetActive(true); }},
        {"changed while hidden, then shown",
         [&] {
             fade->gameObject()->SetActive(false);
             // Building while hidden leaves the canvas with a batch that lacks the image, so the
             // changes below are made to something the kept batch does not contain.
             canvas->BuildBatch();
             fade->SetLocalEulerAngles({0, 0, 45});
             fadeImage->SetColor({0, 1, 0, 1});
             fadeImage->SetSprite(panelSprite);
             // This build must not use up the hidden changes: showing the object afterwards has to
             // bring the new angle, colour and sprite together.
             canvas->BuildBatch();
             fade->gameObject()->SetActive(true);
         }},
        {"graphic disabled", [&] { panelImage->SetEnabled(false); }},
        {"graphic enabled", [&] { panelImage->SetEnabled(true); }},
        {"group alpha", [&] { fadeGroup->SetAlpha(0.4f); }},
        {"group ignores parents", [&] { fadeGroup->SetIgnoreParentGroups(true); }, false},
        {"group interactable", [&] { fadeGroup->SetInteractable(false); }, false},
        {"group disabled", [&] { fadeGroup->SetEnabled(false); }},
        {"group added", [&] { panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"scrolled", [&] { scroll->SetVerticalNormalizedPosition(0.f); }},
        {"mask disabled", [&] { viewMask->SetEnabled(false); }},
        {"mask enabled", [&] { viewMask->SetEnabled(true); }},
        {"mask moved",
         [&] {
             view->SetAnchoredPosition({540, 300});
         }},
        {"graphic removed", [&] { DestroyImmediate(bar); }},
        {"animated every frame",
         [&] {
             spinner->gameObject()->AddComponent<Spinner>();
             // The component stays attached, but no frame runs between the two snapshots compared
             // below, so it cannot turn between them.
             Step(3);
         }},
        // Glyphs first used by another canvas grow the shared atlas and move every label's
        // atlas coordinates.
        {"glyph atlas grown elsewhere",
         [&] {
             // A separate root, so nothing below the canvas under test is touched and only the
             // shared atlas links the two.
             GameObject* other = GameObject::CreateWith<RectTransform>("other");
             std::string icons;
             // 768 code points from Unicode's private use area, which the label's text does not
             // use.
             for (char32_t cp = 0xF000; cp < 0xF300; ++cp)
                 AppendUtf8(icons, cp);
             GameObject::CreateWith<RectTransform>("icons", other->transform())
                 ->AddComponent<Text>()
                 ->SetText(icons);
             const std::uint32_t atlas = Font::AtlasVersion();
             // Building the other canvas is what brings its glyphs into the atlas, so the version
             // is read just before.
             other->AddComponent<Canvas>()->BuildBatch();
             // Proves the atlas really moved, without which the case would pass for nothing. A
             // failure here leaves only this lambda, and the loop goes on.
             ASSERT_NE(Font::AtlasVersion(), atlas);
         }},
        {"screen size", [&] { canvas->UpdateScreen(600, 900); }},
        {"reference resolution",
         [&] {
             canvas->SetReferenceResolution({720, 1280});
             // The screen size is the one the previous case set, so the reference resolution is
             // the only difference.
             canvas->UpdateScreen(600, 900);
         }},
        {"scale mode",
         [&] {
             canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
             canvas->UpdateScreen(600, 900);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const Snapshot before(canvas->BuildBatch());
        c.apply();
        // Must come before FreshBatch, which forces a full walk. This is the batch the canvas
        // would really draw after the change.
        const Snapshot after(canvas->BuildBatch());
        const Snapshot fresh = FreshBatch();
        EXPECT_TRUE(after == fresh) << "a stale batch was drawn";
        // Catches a case whose change did nothing, which would match a fresh build without proving
        // anything.
        if (c.changesLook) {
            EXPECT_FALSE(after == before) << "the change did not show";
        }
    }
}

// Presses are found by walking the live tree, so a moved button is pressed where it is drawn
// even while the canvas reuses its batch.
TEST_F(CanvasBatchReuseTest, PressesFollowAnElementMovedBetweenBatches) {
    // Gives the canvas a batch with the button at its old place before the move.
    canvas->BuildBatch();
    button->GetComponent<RectTransform>()->SetAnchoredPosition({300, 1700});
    canvas->BuildBatch();
    Tap({300, 1700});
    EXPECT_EQ(clicks, 1);
    // The old place must no longer answer, so the count stays at 1.
    Tap({800, 900});
    EXPECT_EQ(clicks, 1);
}

// Shape pages start small and grow as shapes come. A kept batch holds texture coordinates, which
// are texels over the page's size: a page that grows must not leave them stale, and the texels
// already drawn keep their place.
TEST_F(CanvasBatchReuseTest, AShapePageThatGrowsKeepsItsTexelsAndTheBatchsTextureCoordinates) {
    // Shapes of a size nothing else asks for, until one lands on a page that can still grow.
    int diameter = 60;
    SpritePtr shape;
    // The increment also runs after the ring that is kept, so diameter is left at a size not yet
    // asked for and the growing loop below can carry on from it.
    for (; diameter < 1000 && !shape; ++diameter)
        if (SpritePtr s = ShapeSprites::Ring(diameter, 2); s && s->texture->height() < 1024) shape = s;
    ASSERT_TRUE(shape);
    const Color32 marker{10, 200, 30, 255}; // tells the image's vertices from the others
    Image* shown = Element("grown", {540, 700}, {120, 120})->gameObject()->AddComponent<Image>();
    shown->SetSprite(shape);
    // The vertices are later matched against the marker exactly, so the colour has to survive the
    // way to Color and back. If it did not, the count of four at the end would fail.
    shown->SetColor(marker.ToColor());
    const Snapshot before(canvas->BuildBatch());
    const int heightBefore = shape->texture->height();
    // Reads through the shape each time, so the same lambda gives the texels before and after the
    // page grows.
    auto texels = [&] {
        std::vector<Color32> t;
        const Rect& r = shape->rect;
        for (int y = 0; y < static_cast<int>(r.height); ++y)
            for (int x = 0; x < static_cast<int>(r.width); ++x)
                t.push_back(shape->texture->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
        return t;
    };
    const std::vector<Color32> drawn = texels();
    // Each new ring takes room until the page has to grow. The limit on diameter ends the loop if
    // it never does, and the assertion after it tells the two outcomes apart.
    while (shape->texture->height() == heightBefore && diameter < 1000)
        ASSERT_TRUE(ShapeSprites::Ring(diameter++, 2));
    ASSERT_GT(shape->texture->height(), heightBefore);
    EXPECT_TRUE(texels() == drawn);

    // Nothing in the tree changed, yet the batch is built again, as a full rebuild gives it.
    const Snapshot after(canvas->BuildBatch());
    // The shape keeps its place while the height it is divided by changes. An edge at texel 128,
    // for example, goes from 0.5 on a page 256 tall to 0.25 on one 512 tall.
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(after == FreshBatch());
    int seen = 0;
    // Read after the growth, so coordinates still based on the old height fail the checks below.
    const float w = static_cast<float>(shape->texture->width()),
                h = static_cast<float>(shape->texture->height());
    const Rect& r = shape->rect;
    for (const UiVertex& v : after.vertices) {
        if (!(v.color == marker)) continue;
        ++seen;
        // Each corner lies on one of the rectangle's two edges in each direction. The comparison
        // is exact, so a change to how the coordinates are computed may need the same change here.
        EXPECT_TRUE(v.u == r.x / w || v.u == (r.x + r.width) / w) << v.u;
        EXPECT_TRUE(v.v == r.y / h || v.v == (r.y + r.height) / h) << v.v;
    }
    // One plain quad has four corners. The count also keeps the loop from passing because no
    // vertex matched.
    EXPECT_EQ(seen, 4);
}

} // namespace
} // namespace smtest
