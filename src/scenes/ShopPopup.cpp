// The shop over the game view: a card with the coin count, the pages of category buttons on the
// horizontal pager with its arrows and "n / m" label, and the buy panel that pops up over it
// with the showcase shoe and the one offer the player's coins allow. The showcase shoe is drawn
// over the panel by an overlay camera of its own, lined up with the canvas.
#include "core/GameManager.h"
#include "game_controls/HoldGameInput.h"
#include "menus/ButtonShop.h"
#include "menus/PageShop.h"
#include "menus/PopupShowButton.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenuHorizontal.h"
#include "platform/render/Camera.h"
#include "platform/scene/BuiltOnFirstUse.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/HiddenWhileCovered.h"
#include "scenes/Screens.h"
#include "scenes/ShowcaseStage.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Vec2 kPageSize{900, 1010};
constexpr Vec2 kButtonSize{272, 312};
// Canvas units per shoe unit: a generated shoe, about 2 units long, fills most of the stage.
constexpr float kShowcaseScale = 400;
const Color kOwnedWell{0.84f, 0.96f, 0.88f, 1.f};

Image* Pressable(RectTransform* rt, const SpritePtr& sprite, Color color) {
    return AddImage(rt, sprite, color, true);
}

// A price: the coin, then the amount, centred as one line in a box of the given size.
Text* Price(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, float size, Color color) {
    RectTransform* row = Box(name, parent, anchor, {size * 5, size * 1.3f}, pos);
    // The line starts left of the centre by about the coin and half an amount of three digits.
    Coin("Coin", row, {0.5f, 0.5f}, size * 1.1f, {-size * 1.f, 0});
    return AddLineText(Box("Amount", row, {0.5f, 0.5f}, {size * 3, size * 1.3f}, {size * 1.3f, 0}), "0", size,
                       color, TextAnchor::MiddleLeft);
}

// One category's button: the card (white while locked; the owned background lets a light green
// well show through), the icon, the price or the owned mark, and the new-item badge.
PrefabPtr ButtonTemplate() {
    return MakePrefab("ButtonShop", [](Transform* parent) {
        auto* rt = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("ButtonShop", parent)->transform());
        rt->SetSizeDelta(kButtonSize);
        Decor(Box("Shadow", rt, {0.5f, 0.5f}, kButtonSize + Vec2(28), {0, -10}),
              ShapeSprites::SoftShadow(36, 14), WithAlpha(kShade, 0.18f), true);
        Decor(Fill("Well", rt), ShapeSprites::RoundedRect(36), kOwnedWell, true);
        auto* b = rt->gameObject()->AddComponent<ButtonShop>();
        Image* background = Pressable(Fill("Background", rt), ShapeSprites::RoundedRect(36), kPanel);
        b->imageBackground = background;
        b->unlockSprite = ShapeSprites::RoundedRect(36, 10);
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(background);
        button->SetPressScale(0.93f);
        b->button = button;
        Image* icon = Decor(Box("Icon", rt, {0.5f, 1}, {224, 224}, {0, -128}), nullptr, Color::White());
        icon->SetEnabled(false);
        b->icon = icon;

        RectTransform* tag = Box("PriceTag", rt, {0.5f, 0}, {236, 62}, {0, 44});
        Decor(Fill("Face", tag), ShapeSprites::RoundedRect(31), kTrack, true);
        b->priceLabel = Price("Price", tag, {0.5f, 0.5f}, {0, 0}, 36, kInk);
        b->priceTag = tag->gameObject();
        RectTransform* owned = Box("OwnedMark", rt, {0.5f, 0}, {236, 62}, {0, 44});
        Decor(Fill("Face", owned), ShapeSprites::RoundedRect(31), kGreen, true);
        Label(owned, "Label", Utf8(icons::kCheck) + " OWNED", 32, Color::White())
            ->SetOutline(Darker(kGreen, 0.45f), 3);
        owned->gameObject()->SetActive(false);
        b->ownedMark = owned->gameObject();

        Image* badge =
            Decor(Box("IconNew", rt, {1, 1}, {64, 64}, {-24, -24}), ShapeSprites::Circle(64), kDanger);
        Label(badge->transform(), "Mark", "!", 40, Color::White());
        badge->gameObject()->SetActive(false);
        b->iconNew = badge;
        return rt->gameObject();
    });
}

PrefabPtr PageTemplate() {
    return MakePrefab("PageShop", [](Transform* parent) {
        auto* rt = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("PageShop", parent)->transform());
        rt->SetSizeDelta(kPageSize);
        auto* grid = rt->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize(kButtonSize);
        grid->SetSpacing({30, 20});
        grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetChildAlignment(TextAnchor::UpperCenter);
        grid->SetPadding({0, 0, 16, 0});
        rt->gameObject()->AddComponent<PageShop>();
        return rt->gameObject();
    });
}

// The pages side by side in a clipped horizontal scroll view, the bar under them showing where
// the view is, and the arrows either side of the page label.
SwipeMenuHorizontal* Pager(PopupShowButton& shop, RectTransform* card) {
    RectTransform* view = Box("ShopPages", card, {0.5f, 0.5f}, kPageSize, {0, -10});
    view->gameObject()->AddComponent<RectMask2D>();
    // Presses between the buttons still start a drag.
    AddImage(view, nullptr, WithAlpha(kPanel, 0.f));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    // The pager glides to a page by itself; the view's own throw would fight it.
    scroll->SetInertia(false);
    auto* strip =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Pages", view)->transform());
    strip->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, kPageSize, {0, 0});
    auto* grid = strip->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kPageSize);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    scroll->SetContent(strip);
    auto* pager = strip->gameObject()->AddComponent<SwipeMenuHorizontal>();

    RectTransform* barRt = Box("ShopScrollbar", card, {0.5f, 0}, {300, 14}, {0, 196});
    Decor(Fill("Track", barRt), ShapeSprites::RoundedRect(7), kTrack, true);
    RectTransform* area = Fill("Sliding Area", barRt);
    auto* handle =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Handle", area)->transform());
    handle->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Decor(handle, ShapeSprites::RoundedRect(7), kAccent, true);
    auto* bar = barRt->gameObject()->AddComponent<Scrollbar>();
    bar->SetHandleRect(handle);
    scroll->SetHorizontalScrollbar(bar);
    pager->scrollBar = bar;

    pager->buttonLeft =
        RoundButton("ShopArrowLeft", card, {0.5f, 0}, {-250, 110}, 110, kAccent, icons::kChevronLeft, kPanel);
    pager->buttonRight = RoundButton("ShopArrowRight", card, {0.5f, 0}, {250, 110}, 110, kAccent,
                                     icons::kChevronRight, kPanel);
    pager->pageNumber =
        AddLineText(Box("ShopPageNumber", card, {0.5f, 0}, {300, 80}, {0, 110}), "1 / 1", 48, kInk);
    pager->showButton = &shop;
    shop.swipeMenuHorizontal = pager;
    shop.containerPageShop = pager;
    return pager;
}

// An offer group: hidden and transparent until the panel has popped up.
CanvasGroup* OfferGroup(const std::string& name, RectTransform* panel) {
    RectTransform* rt = Box(name, panel, {0.5f, 0}, {860, 380}, {0, 290});
    return rt->gameObject()->AddComponent<CanvasGroup>();
}

void Offers(PopupShowButton& shop, RectTransform* panel) {
    CanvasGroup* money = OfferGroup("BuyWithMoney", panel);
    AddLineText(Box("Caption", money->transform(), {0.5f, 1}, {860, 70}, {0, -60}), "Unlock these shoes", 46,
                kInk);
    Button* buy =
        PillButton("ButtonBuyWithMoney", money->transform(), {0.5f, 0}, {600, 160}, {0, 110}, kGreen, "");
    shop.textButtonMoneyRealPrice =
        Price("Price", buy->transform(), {0.5f, 0.5f}, {0, 4}, 64, Color::White());
    shop.buyShoesWithMoney = buy;
    shop.buyShoesWithMoneyCG = money;

    CanvasGroup* ads = OfferGroup("BuyWithAds", panel);
    AddLineText(Box("Caption", ads->transform(), {0.5f, 1}, {860, 70}, {0, -40}),
                "Watch a video and pay only", 42, kInk);
    RectTransform* deal = Box("Deal", ads->transform(), {0.5f, 1}, {860, 80}, {0, -125});
    Text* full = Price("FullPrice", deal, {0.5f, 0.5f}, {-190, 0}, 44, kMuted);
    shop.textButtonAdsRealPrice = full;
    // The full price, crossed out: the text starts at the left of its box.
    Decor(Box("Strike", full->transform(), {0, 0.5f}, {84, 6}, {42, 0}), nullptr, kDanger);
    Label(Box("Arrow", deal, {0.5f, 0.5f}, {80, 80}, {-40, 0}), "", Utf8(icons::kChevronRight), 44, kMuted);
    shop.textButtonAdsNewPrice = Price("NewPrice", deal, {0.5f, 0.5f}, {120, 0}, 54, kInk);
    Button* watch = PillButton("ButtonBuyWithAds", ads->transform(), {0.5f, 0}, {600, 160}, {0, 110}, kAccent,
                               Utf8(icons::kVideo) + "  UNLOCK");
    shop.buyShoesWithAds = watch;
    shop.buyShoesWithAdsCG = ads;

    CanvasGroup* short_ = OfferGroup("NotEnoughMoney", panel);
    AddLineText(Box("Caption", short_->transform(), {0.5f, 1}, {860, 70}, {0, -60}), "Not enough coins yet",
                46, kMuted);
    RectTransform* need = Box("Need", short_->transform(), {0.5f, 0}, {600, 140}, {0, 110});
    Decor(Fill("Face", need), ShapeSprites::RoundedRect(70), kTrack, true);
    shop.enoughtMoney = Price("Price", need, {0.5f, 0.5f}, {0, 0}, 60, kInk);
    shop.enoughtMoneyCG = short_;
}

ShowcaseStageLook BuyPanelStage() {
    return {.spawnName = "SpawnPointShoes",
            .size = {860, 660},
            .position = {0, -380},
            .glowSize = 720,
            .rays = WithAlpha(kAccent, 0.35f),
            .spawnY = -150,
            .shoeScale = kShowcaseScale};
}

// The buy panel's dim, card, stage, ribbon, close button and offers, made the first time the
// panel opens (BuiltOnFirstUse): the stage's rays alone are a large picture to draw.
void BuyPanelContents(PopupShowButton& shop, RectTransform* backdrop) {
    // Larger than any screen; it takes every press meant for the shop under it.
    AddImage(Box("Dim", backdrop, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.6f));
    RectTransform* panel = Card("BuyPanel", backdrop, {0.5f, 0.5f}, {940, 1300}, {0, 60}, 56);
    shop.popup = panel;

    const ShowcaseStage shown = BuildShowcaseStage(panel, BuyPanelStage());
    shop.Radial = shown.rays;
    shop.spawnPointShoes = shown.spawn;

    RectTransform* ribbon = Box("Ribbon", panel, {0.5f, 1}, {560, 120}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(60), kAccent, true);
    auto* title = Label(ribbon, "Title", "NEW SHOES", 68, Color::White());
    title->SetOutline(Darker(kAccent, 0.6f), 5);
    shop.closePopup =
        RoundButton("ShopBuyClose", panel, {1, 1}, {-30, -30}, 104, kPanel, icons::kClose, kInk);
    Offers(shop, panel);
}

void BuyPanel(PopupShowButton& shop, RectTransform* root) {
    RectTransform* backdrop = Fill("PopupBuy", root);
    shop.popupbuy = backdrop->gameObject()->AddComponent<CanvasGroup>();
    BuiltOnFirstUse::Give(backdrop, &shop, [](PopupShowButton& owner, RectTransform* rt) {
        BuyPanelContents(owner, rt);
        owner.BindBuyPanel();
    });
    WantShowcaseStagePictures(BuyPanelStage());
}

} // namespace

void BuildShopPopup(GameManager& gm, const GameCanvas& ui, const GameSceneContent& content) {
    RectTransform* root = Fill("ShopPanel", ui.root);
    auto* shop = root->gameObject()->AddComponent<PopupShowButton>();
    // The shop and the buy panel over it take the player's swipes and holds: none paints.
    root->gameObject()->AddComponent<HoldGameInput>();
    shop->templateButtonShop = ButtonTemplate();
    shop->templatePageShop = PageTemplate();
    AddImage(Box("Dim", root, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.72f));
    RectTransform* card = Card("ShopCard", root, {0.5f, 0.5f}, {980, 1500}, {0, 70}, 56);

    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {460, 130}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(65), kAccent, true);
    auto* title = Label(ribbon, "Title", Utf8(icons::kCart) + "  SHOP", 72, Color::White());
    title->SetOutline(Darker(kAccent, 0.6f), 5);
    auto* underBuy = root->gameObject()->AddComponent<HiddenWhileCovered>();
    underBuy->target = ribbon->gameObject();
    RectTransform* purse = Box("ShopCoins", card, {0, 1}, {260, 90}, {170, -130});
    Decor(Fill("Face", purse), ShapeSprites::RoundedRect(45), kTrack, true);
    gm.goldCountShop = Price("Coins", purse, {0.5f, 0.5f}, {0, 0}, 46, kInk);
    shop->buttonClose = RoundButton("ShopClose", card, {1, 1}, {-30, -30}, 110, kPanel, icons::kClose, kInk);

    Pager(*shop, card);
    BuyPanel(*shop, root);
    underBuy->covers.emplace_back(shop->popupbuy->gameObject());
    BuildShowcaseCamera(ui.canvas, "ShopShowcaseCamera", PopupShowButton::kShowcaseLayer);
    gm.shopPanel = shop;
    // The category icons are drawn the first time the shop opens, from the cart button or from
    // a level popup's shop tile alike.
    shop->onOpen = [icons = content.shopPictures] {
        auto& pictures = World::Current().Service<content::PicturesToDraw>();
        for (const auto& icon : icons)
            pictures.Want(icon, false);
    };
    // A tile of the level popup opens the shop over it: the tiles' shoes must not draw on top.
    if (gm.popupShowLevel)
        if (Transform* ribbon = gm.popupShowLevel->transform()->Find("Card/Ribbon")) {
            auto* underShop = gm.popupShowLevel->gameObject()->AddComponent<HiddenWhileCovered>();
            underShop->target = ribbon->gameObject();
            underShop->covers.emplace_back(root->gameObject());
        }
}

} // namespace scenes
