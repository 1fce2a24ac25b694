// The gallery screen over the home screen, and its button in the home screen's column: a card
// with the count of painted shoes and a scrolling grid of their pictures (or the line that says
// how to fill it), and the viewer over it, where the chosen shoe stands large on a turntable
// drawn by an overlay camera of its own over the stage of the card, with "Save picture".
#include <cmath>

#include "core/GameManager.h"
#include "menus/PopupGallery.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasModelCamera.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/ActiveOnShow.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// Shared by the gallery card and the viewer card, which both sit at the same offset {0, 70}, so
// the open viewer covers the gallery card exactly. Changing it resizes both.
constexpr Vec2 kCardSize{980, 1500};
constexpr Vec2 kCell{280, 330};
constexpr Vec2 kSpacing{30, 30};
// The width is three columns with their gaps, 3 * 280 + 2 * 30 = 900, so a change to kCell,
// kSpacing or the column count has to be carried over here. The height plus the 60 units under the
// viewport takes 1240 of the card's 1500, which leaves 260 at the top for the ribbon and the
// count.
constexpr float kViewWidth = 900, kViewHeight = 1180;
// Canvas units per shoe unit: a generated shoe, about 2 units long, spans most of the stage.
constexpr float kViewerScale = 330;

// The prefab behind each painting's card. It carries only the look: the picture has no sprite, the
// caption no text and the button no listener, so whoever makes a copy has to supply all three.
PrefabPtr CardTemplate() {
    return MakePrefab("GalleryPainting", [](Transform* parent) {
        auto* rt = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("GalleryPainting", parent)->transform());
        rt->SetSizeDelta(kCell);
        Image* face = AddImage(rt, ShapeSprites::RoundedRect(40), kTrack, true);
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(face);
        button->SetPressScale(0.95f);
        // Made before the picture and in the same box, so the glow is drawn behind it.
        Decor(Box("Glow", rt, {0.5f, 1}, {250, 250}, {0, -130}),
              ShapeSprites::RadialGradient(Color::White(), WithAlpha(Color::White(), 0.f)), Color::White());
        Image* picture = Decor(Box("Picture", rt, {0.5f, 1}, {250, 250}, {0, -130}), nullptr, Color::White());
        picture->SetPreserveAspect(true);
        RectTransform* caption = Box("CaptionFace", rt, {0.5f, 0}, {250, 60}, {0, 44});
        Decor(caption, ShapeSprites::RoundedRect(30), kPanel, true);
        Label(caption, "Caption", "", 30, kInk);
        return rt->gameObject();
    });
}

// Builds the scrolling part of the card and hands the gallery two things: the content that
// receives the cards and the line for an empty gallery.
void Grid(PopupGallery& gallery, RectTransform* card) {
    RectTransform* view =
        Box("GalleryViewport", card, {0.5f, 0}, {kViewWidth, kViewHeight}, {0, 60}, {0.5f, 0});
    // Drawn and hit everywhere, so a drag between the cards still scrolls.
    AddImage(view, ShapeSprites::RoundedRect(44), WithAlpha(kTrack, 0.5f), true);
    // Cuts off the rows that scroll past the viewport's edge, which would otherwise be drawn over
    // the rest of the card.
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("GalleryGrid", view)->transform());
    // Anchor and pivot are both at the top centre, so when the content's height changes it grows
    // downwards and the first row stays in place.
    content->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kViewWidth, kViewHeight}, {0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kCell);
    grid->SetSpacing(kSpacing);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    grid->SetPadding({0, 0, 24, 24});
    scroll->SetContent(content);
    gallery.grid = content;

    // A child of the viewport and not of the grid's content, so the layout does not treat it as a
    // cell and it does not move with scrolling.
    RectTransform* empty = Box("GalleryEmpty", view, {0.5f, 0.5f}, {800, 400}, {0, 60});
    RectTransform* icon = Box("Icon", empty, {0.5f, 1}, {180, 180}, {0, -90});
    Decor(icon, ShapeSprites::Circle(128), WithAlpha(kAccent, 0.14f));
    Label(icon, "Glyph", Utf8(icons::kBrush), 84, kAccent);
    auto* line = AddText(Box("Line", empty, {0.5f, 0}, {760, 150}, {0, 70}),
                         "Paint a shoe to the end and it is kept here", 46, kInk, TextAnchor::MiddleCenter);
    line->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    gallery.emptyLine = empty->gameObject();
}

// Builds the view of one chosen shoe inside a single backdrop, so that the dim, the card and the
// camera are shown and hidden together through gallery.viewer.
void Viewer(PopupGallery& gallery, RectTransform* root, Canvas* canvas) {
    RectTransform* backdrop = Fill("GalleryViewer", root);
    // The viewer has a dim of its own over the gallery card; it takes the presses that would
    // otherwise reach the grid below.
    AddImage(Box("Dim", backdrop, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.5f));
    RectTransform* card = Card("ViewerCard", backdrop, {0.5f, 0.5f}, kCardSize, {0, 70}, 56);
    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {640, 120}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(60), kAccent, true);
    gallery.viewerTitle = Label(ribbon, "Title", "", 54, Color::White());
    gallery.viewerTitle->SetOutline(Darker(kAccent, 0.6f), 4);
    gallery.buttonCloseViewer =
        RoundButton("GalleryViewerBack", card, {0, 1}, {30, -30}, 104, kPanel, icons::kChevronLeft, kInk);

    RectTransform* stage = Box("GalleryStage", card, {0.5f, 1}, {900, 960}, {0, -600});
    Decor(stage, ShapeSprites::RoundedRect(48), kTrack, true);
    Decor(Box("Glow", stage, {0.5f, 0.5f}, {880, 880}, {0, 0}),
          ShapeSprites::RadialGradient(Color(1.f, 0.97f, 0.88f, 1.f), WithAlpha(kTrack, 0.f)),
          Color::White());
    Decor(Box("Turntable", stage, {0.5f, 0.5f}, {700, 150}, {0, -250}), ShapeSprites::Circle(128),
          WithAlpha(kShade, 0.1f));
    // The scale sits on the spot, so a model placed under it can keep its own units: a shoe 2
    // units long becomes 2 * 330 = 660 canvas units, just inside the 700 of the turntable.
    RectTransform* spot = Box("GalleryShoeSpot", stage, {0.5f, 0.5f}, {10, 10}, {0, -200});
    spot->SetLocalScale(Vec3(kViewerScale));
    gallery.viewerSpot = spot;
    gallery.viewerStage = stage;
    AddLineText(Box("Hint", stage, {0.5f, 0}, {800, 60}, {0, 50}),
                Utf8(icons::kHandPointer) + "  Drag to turn", 34, kMuted);

    gallery.buttonSavePicture = PillButton("ButtonSavePicture", card, {0.5f, 0}, {560, 150}, {0, 210}, kGreen,
                                           Utf8(icons::kPicture) + "  Save picture");
    gallery.savedText = AddLineText(Box("Saved", card, {0.5f, 0}, {900, 60}, {0, 80}), "", 34, kMuted);

    // Being a child of the backdrop, the camera renders only while the viewer is active.
    GameObject* camGo = GameObject::Create("GalleryViewerCamera", backdrop);
    camGo->SetTag(kOverlayCameraTag);
    auto* cam = camGo->AddComponent<Camera>();
    // Draws the viewer's layer alone, so a shoe has to be on kViewerLayer, children included, to
    // appear here.
    cam->SetCullingMask(1u << PopupGallery::kViewerLayer);
    cam->SetDepth(60);
    // Keeps the colours already drawn, so the card stays visible behind the shoe, and clears depth
    // so that nothing drawn earlier can hide it.
    cam->SetClearFlags(CameraClearFlags::Depth);
    auto* align = camGo->AddComponent<CanvasModelCamera>();
    align->SetCanvas(canvas);
    align->SetClipRect(stage);
    gallery.viewer = backdrop->gameObject();
}

} // namespace

// Builds the panel, fills in the gallery's fields and then adds the button that opens it. The
// viewer comes after the card because later siblings are drawn on top.
void BuildGalleryPopup(GameManager& gm, const GameCanvas& ui) {
    RectTransform* root = Fill("GalleryPanel", ui.root);
    auto& gallery = *root->gameObject()->AddComponent<PopupGallery>();
    gallery.templateCard = CardTemplate();
    // Larger than any screen; it takes every press meant for the game view under it.
    AddImage(Box("Dim", root, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.72f));
    RectTransform* card = Card("GalleryCard", root, {0.5f, 0.5f}, kCardSize, {0, 70}, 56);
    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {520, 130}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(65), kAccent, true);
    auto* title = Label(ribbon, "Title", Utf8(icons::kPicture) + "  GALLERY", 70, Color::White());
    title->SetOutline(Darker(kAccent, 0.6f), 5);
    gallery.countText = AddLineText(Box("GalleryCount", card, {0, 1}, {300, 80}, {60, -130}, {0, 0.5f}), "",
                                    42, kMuted, TextAnchor::MiddleLeft);
    gallery.buttonClose =
        RoundButton("GalleryClose", card, {1, 1}, {-30, -30}, 110, kPanel, icons::kClose, kInk);
    Grid(gallery, card);
    Viewer(gallery, root, ui.canvas);
    // Switches off the whole panel, the viewer and its camera included, so the game starts with
    // the gallery hidden.
    root->gameObject()->SetActive(false);

    // The home screen's column, above the level popup's button; it goes once a level starts.
    Button* open = RoundButton("ButtonOpenGallery", ui.gameView, {1, 0},
                               {-100, kBannerReserve + 420 + 3 * 150}, 124, kPanel, icons::kPicture, kAccent);
    // The listener keeps a Ref and tests it at each press, so a press after the gallery is gone
    // does nothing.
    open->onClick.AddListener([self = Ref<PopupGallery>(&gallery)] {
        if (self) self->OpenMenu();
    });
    gm.popupGallery = &gallery;
    gm.buttonOpenGallery = open;
    // levelCountBG has to be set before this builder runs; when it is null the button is still
    // made but is not tied to it.
    if (gm.levelCountBG)
        gm.levelCountBG->AddComponent<ActiveOnShow>()->targets.emplace_back(open->gameObject());
}

} // namespace scenes
