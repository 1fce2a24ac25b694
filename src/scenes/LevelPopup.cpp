// The level popup: a card over the dimmed game with the coin count, the title and a close
// button, and under them the scroll view of pages, three category rows a page, three level tiles
// a row. Page 0 is at the top, so the scroll bar runs top to bottom: its value 0 is the top of
// the list, the opening position of the swipe menu. Pages are one viewport high, so each page's
// position is the scroll value at which it fills the view.
//
// The tiles' shoes are pictures in the page's UI, cut at the viewport's edge by its mask.
#include <algorithm>

#include "core/GameManager.h"
#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"
#include "menus/Page.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenu.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/ActiveOnShow.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Vec2 kCardSize{1010, 1600};
constexpr float kHeader = 170; // the card's top, above the viewport
constexpr float kFooter = 40;  // the card's bottom, under it
constexpr float kViewWidth = 940;
constexpr float kTileWidth = 272, kTileHeight = 330, kTileStep = 292;

float ViewHeight() { return kCardSize.y - kHeader - kFooter; }

// A tile: the play face with the shoe's stage, its level number and its state marks; or the add
// face, an invitation to the shop.
ElementLevel* Tile(RectTransform* row, int k) {
    RectTransform* rt = Box("ElementLevel" + std::to_string(k), row, {0.5f, 0}, {kTileWidth, kTileHeight},
                            {static_cast<float>(k - 1) * kTileStep, 24}, {0.5f, 0});
    auto* tile = rt->gameObject()->AddComponent<ElementLevel>();

    RectTransform* play = Fill("PlayCurrentLevel", rt);
    Image* face = AddImage(play, ShapeSprites::RoundedRect(40), kTrack, true);
    auto* playButton = play->gameObject()->AddComponent<Button>();
    playButton->SetTargetGraphic(face);
    playButton->SetPressScale(0.95f);
    Decor(Box("Glow", play, {0.5f, 1}, {250, 250}, {0, -130}),
          ShapeSprites::RadialGradient(Color::White(), WithAlpha(Color::White(), 0.f)), Color::White());
    tile->ContainerShoes = Box("ContainerShoes", play, {0.5f, 1}, {10, 10}, {0, -135});
    RectTransform* number = Box("Number", play, {0.5f, 0}, {200, 64}, {0, 50});
    Decor(number, ShapeSprites::RoundedRect(32), kPanel, true);
    Label(number, "Label", "LEVEL " + std::to_string(k + 1), 34, kInk);

    // A level still to paint invites a tap; once painted, the check covers the invitation.
    RectTransform* toPaint = Box("ToPaint", play, {1, 1}, {64, 64}, {-36, -36});
    Decor(toPaint, ShapeSprites::Circle(128), kAccent);
    Label(toPaint, "Icon", Utf8(icons::kPlay), 26, Color::White());
    RectTransform* done = Box("Completed", play, {1, 1}, {64, 64}, {-36, -36});
    Decor(done, ShapeSprites::Circle(128), kGreen);
    Label(done, "Icon", Utf8(icons::kCheck), 34, Color::White());
    tile->completedMark = done->gameObject();

    RectTransform* current = Fill("Current", play, -8, -8, -8, -8);
    Decor(current, ShapeSprites::RoundedRect(48, 8), kAccent, true);
    RectTransform* tag = Box("Tag", current, {0.5f, 1}, {170, 50}, {0, 0});
    Decor(tag, ShapeSprites::RoundedRect(25), kAccent, true);
    Label(tag, "Label", "PLAYING", 28, Color::White());
    tile->currentMark = current->gameObject();
    tile->playCurrentLevel = playButton;

    RectTransform* add = Fill("ButtonAddShoes", rt);
    Image* addFace = AddImage(add, ShapeSprites::RoundedRect(40, 6), WithAlpha(kMuted, 0.45f), true);
    auto* addButton = add->gameObject()->AddComponent<Button>();
    addButton->SetTargetGraphic(addFace);
    addButton->SetPressScale(0.95f);
    RectTransform* plus = Box("Plus", add, {0.5f, 0.5f}, {120, 120}, {0, 30});
    Decor(plus, ShapeSprites::Circle(128), WithAlpha(kMuted, 0.18f));
    Label(plus, "Icon", Utf8(icons::kPlus), 56, kMuted);
    Label(Box("Caption", add, {0.5f, 0}, {240, 60}, {0, 60}), "Label", Utf8(icons::kCart) + "  SHOP", 34,
          kMuted);
    tile->buttonAddShoes = addButton;
    return tile;
}

// A row: a white card with the category's name and its painted count over three tiles.
ElementCategorie* Row(RectTransform* page, int j) {
    const float h = ViewHeight() / Page::kRowsPerPage;
    RectTransform* rt = Box("ElementCategorie" + std::to_string(j), page, {0.5f, 1},
                            {kViewWidth - 36, h - 24}, {0, -h * static_cast<float>(j) - 12}, {0.5f, 1});
    auto* row = rt->gameObject()->AddComponent<ElementCategorie>();
    Decor(Fill("Face", rt), ShapeSprites::RoundedRect(44), kPanel, true);
    row->title = AddLineText(Box("Title", rt, {0, 1}, {560, 70}, {36, -16}, {0, 1}), "", 42, kInk,
                             TextAnchor::MiddleLeft);
    row->progress = AddLineText(Box("Progress", rt, {1, 1}, {220, 70}, {-36, -16}, {1, 1}), "", 36, kMuted,
                                TextAnchor::MiddleRight);
    for (int k = 0; k < content::kTilesPerRow; ++k)
        row->elementLevels.emplace_back(Tile(rt, k));
    return row;
}

void Header(GameManager& gm, PopupShowLevel& popup, RectTransform* card) {
    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {520, 130}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(65), kAccent, true);
    auto* title = Label(ribbon, "Title", "LEVELS", 76, Color::White());
    title->SetOutline(Darker(kAccent, 0.6f), 5);

    RectTransform* gold = Box("Gold", card, {0, 1}, {230, 84}, {40, -112}, {0, 0.5f});
    Decor(gold, ShapeSprites::RoundedRect(42), kTrack, true);
    Coin("Coin", gold, {0, 0.5f}, 70, {44, 0});
    gm.goldCountShowLevel =
        AddLineText<RichText>(Box("GoldCountShowLevel", gold, {0, 0.5f}, {140, 84}, {154, 0}), "0", 42, kInk);

    Button* close =
        RoundButton("ButtonCloseLevels", card, {1, 1}, {-84, -112}, 96, kTrack, icons::kClose, kInk);
    close->onClick.AddListener([self = Ref<PopupShowLevel>(&popup)] {
        if (self) self->CloseMenu();
    });
}

// The scroll bar along the viewport's right edge, top to bottom.
Scrollbar* Bar(RectTransform* card) {
    RectTransform* rt =
        Box("Scrollbar", card, {1, 0}, {12, ViewHeight() - 60}, {-18, kFooter + 30}, {0.5f, 0});
    Decor(rt, ShapeSprites::RoundedRect(6), WithAlpha(kMuted, 0.2f), true);
    auto* bar = rt->gameObject()->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::TopToBottom);
    RectTransform* handle = Fill("Handle", Fill("SlidingArea", rt));
    Decor(handle, ShapeSprites::RoundedRect(6), WithAlpha(kAccent, 0.7f), true);
    bar->SetHandleRect(handle);
    return bar;
}

} // namespace

void BuildLevelPopup(GameManager& gm, const GameCanvas& ui) {
    RectTransform* root = Fill("PopupShowLevel", ui.root);
    auto& popup = *root->gameObject()->AddComponent<PopupShowLevel>();
    gm.popupShowLevel = &popup;
    // Larger than any screen; it takes every press meant for the game view under it.
    AddImage(Box("Dim", root, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.72f));
    RectTransform* card = Card("Card", root, {0.5f, 0.5f}, kCardSize, {0, kBannerReserve * 0.5f - 10}, 56);
    Header(gm, popup, card);

    RectTransform* view =
        Box("Viewport", card, {0.5f, 0}, {kViewWidth, ViewHeight()}, {0, kFooter}, {0.5f, 0});
    // Drawn and hit everywhere, so a drag that starts between the rows still scrolls.
    AddImage(view, ShapeSprites::RoundedRect(44), kTrack, true);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);

    const auto categories = static_cast<int>(gm.categories.size());
    const int pageCount = std::max(2, (categories + Page::kRowsPerPage - 1) / Page::kRowsPerPage);
    RectTransform* pagesRt =
        Box("Pages", view, {0.5f, 1}, {kViewWidth, ViewHeight() * static_cast<float>(pageCount)}, {0, 0},
            {0.5f, 1});
    scroll->SetContent(pagesRt);
    auto& menu = *pagesRt->gameObject()->AddComponent<SwipeMenu>();
    menu.showLevel = &popup;
    popup.swipeMenu = &menu;
    menu.pages.resize(static_cast<std::size_t>(pageCount));
    // Child c is scroll index pageCount - 1 - c: the last child is page 0, at the top.
    for (int c = 0; c < pageCount; ++c) {
        const int index = pageCount - 1 - c;
        RectTransform* pageRt =
            Box("Page" + std::to_string(index), pagesRt, {0.5f, 0}, {kViewWidth, ViewHeight()},
                {0, ViewHeight() * static_cast<float>(c)}, {0.5f, 0});
        auto* page = pageRt->gameObject()->AddComponent<Page>();
        for (int j = 0; j < Page::kRowsPerPage; ++j)
            page->elementCategorie.emplace_back(Row(pageRt, j));
        menu.pages[static_cast<std::size_t>(index)] = page;
    }
    Scrollbar* bar = Bar(card);
    scroll->SetVerticalScrollbar(bar);
    menu.scrollBar = bar;

    // Awake with the scene and hidden before the first frame: the swipe menu must be awake to
    // hear the app quit, which forgets the stored position even in a run that never opened it.
    GameObject::Create("LevelPopupHider")
        ->AddComponent<ActiveOnShow>()
        ->targets.emplace_back(root->gameObject());
}

} // namespace scenes
