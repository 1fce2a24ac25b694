/*
 * Builds the shop's pages of category buttons, shows and hides their icons one after another, and
 * takes a category through offer and purchase in the buy panel. OpenMenu calls InitShop while
 * there are no pages; UpdatePage and CleanPage then start the coroutines that fill or clear a
 * page. OpenBuyPanel stores its category in currentCategorie, which also tells later steps that
 * the panel is still open: RevealOffer and both ways of paying test it. Either payment ends in
 * CompletePurchase, which unlocks, saves, refreshes the buttons and closes the panel.
 */
#include "menus/PopupShowButton.h"

#include <cassert>

#include "ads/AdsManager.h"
#include "core/Counters.h"
#include "core/GameManager.h"
#include "menus/ButtonShop.h"
#include "menus/PageShop.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenuHorizontal.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/BuiltOnFirstUse.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scene_controls/ShoeShowcase.h"

using newScripts::GameManager;

namespace {
// Run when a button is made and again when C_GeneratePage shows it, which is how a bought category
// gets its unlocked icon. Without an icon or a category nothing changes.
void SetIcon(ButtonShop& b) {
    if (b.icon && b.categorie)
        b.icon->SetSprite(b.categorie->CategorieIsUnlock() ? b.categorie->IconCategorieUnlock
                                                           : b.categorie->IconCategorieLock);
}

} // namespace

void PopupShowButton::Start() {
    engine::CallOnClick(buttonClose, engine::Ref<PopupShowButton>(this), &PopupShowButton::CloseMenu);
    BindBuyPanel();
}

// Can be called repeatedly. While none of the three buttons is set it returns without raising the
// flag, so a later call can still bind them; once bound, it adds no second listener, which would
// ask for the ad twice on one press.
void PopupShowButton::BindBuyPanel() {
    if (buyPanelBound_ || !(buyShoesWithMoney || buyShoesWithAds || closePopup)) return;
    buyPanelBound_ = true;
    const engine::Ref<PopupShowButton> self(this);
    engine::CallOnClick(buyShoesWithMoney, self, &PopupShowButton::BuyCategorieWithCoin);
    engine::CallOnClick(buyShoesWithAds, self, &PopupShowButton::CanBuyCategorieWithAds);
    engine::CallOnClick(closePopup, self, &PopupShowButton::CloseBuyPanel);
}

// Called from Update and again from OpenBuyPanel, so a tap that comes before the first Update
// still finds the panel built.
void PopupShowButton::EnsureBuyPanel() {
    if (popupbuy) engine::BuiltOnFirstUse::EnsureUnder(popupbuy->gameObject());
}

void PopupShowButton::Update() {
    // The frame after the shop first opens, not the frame of the first tap on a locked shoe:
    // that frame already builds the shoe's showcase copy.
    EnsureBuyPanel();
    // The shoe turns at 0.6 of the rays' speed: with speedRadial at 50 it gets 30.
    ShoeShowcase::SpinRays(Radial.get(), speedRadial);
    ShoeShowcase::Spin(shoes3D.get(), 0.6f * speedRadial);
}

// Null for an index outside the pages or a missing swipe menu. CompletePurchase relies on the null
// past the last page to end its loop.
PageShop* PopupShowButton::Page(int index) const {
    if (!swipeMenuHorizontal || index < 0 || index >= static_cast<int>(swipeMenuHorizontal->pages.size()))
        return nullptr;
    return swipeMenuHorizontal->pages[static_cast<std::size_t>(index)].get();
}

void PopupShowButton::InitShop(const std::vector<CategoriePtr>& categories) {
    if (!containerPageShop) return;
    PageShop* page = nullptr;
    int count = 0;
    for (const CategoriePtr& c : categories) {
        if (!c) continue;
        // A page is made when a button needs one, so an empty list makes none. Null categories
        // take no slot: at nine to a page, 20 categories fill pages of 9, 9 and 2.
        if (!page || count == kButtonsPerPage) {
            engine::GameObject* go = engine::Instantiate(templatePageShop, containerPageShop->transform());
            page = go ? go->GetComponent<PageShop>() : nullptr;
            // A shop without its page template is broken content: the scene asserts it is set.
            assert(page && "the shop's page template has no PageShop");
            containerPageShop->pages.emplace_back(page);
            count = 0;
        }
        engine::GameObject* go = engine::Instantiate(templateButtonShop, page->transform());
        auto* button = go ? go->GetComponent<ButtonShop>() : nullptr;
        assert(button && "the shop's button template has no ButtonShop");
        button->categorie = c;
        button->manager = this;
        // An icon switched off marks the button as not yet shown. UpdatePage sees it on the first
        // button and starts the fill that pops the icons in.
        if (button->icon) button->icon->SetEnabled(false);
        SetIcon(*button);
        if (button->iconNew) button->iconNew->SetEnabled(GameManager::coins >= c->Price);
        page->buttons.emplace_back(button);
        ++count;
    }
    // The pages sit side by side in a strip exactly as wide as they are, so scroll position
    // i / (n - 1) shows page i.
    if (auto* grid = containerPageShop->GetComponent<engine::GridLayoutGroup>()) {
        // The width is set before Layout runs, so the pages are placed in a strip of the final
        // size.
        auto* strip = static_cast<engine::RectTransform*>(containerPageShop->transform());
        strip->SetSizeDelta({grid->PreferredSize().x, strip->sizeDelta().y});
        grid->Layout();
    }
    containerPageShop->UpdateButtonView();
}

// The list of pages is empty on the first opening alone, provided a category exists, so later
// openings reuse the buttons. The scroll goes back to the start, and page 0 is then filled through
// the swipe menu's showButton.
void PopupShowButton::OpenMenu() {
    engine::Haptics::Light();
    if (GameManager* gm = GameManager::Instance()) {
        if (swipeMenuHorizontal && swipeMenuHorizontal->pages.empty()) InitShop(gm->categories);
        gm->UpdateGold();
    }
    if (onOpen) onOpen();
    gameObject()->SetActive(true);
    if (swipeMenuHorizontal) {
        swipeMenuHorizontal->scroll_pos = 0;
        if (swipeMenuHorizontal->showButton) swipeMenuHorizontal->showButton->UpdatePage(0, false);
    }
}

void PopupShowButton::CloseMenu() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->iconNew)
        gm->iconNew->gameObject()->SetActive(gm->CanBuyNewCategorie());
    // Cleared in one call because the shop is hidden on the next line, with no time for a
    // coroutine's pauses. With page 0 empty again, the next OpenMenu plays its icons in anew.
    InstantClean(0);
    gameObject()->SetActive(false);
}

// Unforced, a page whose first icon is on counts as filled and is left alone. CompletePurchase
// forces it, since a filled page must still redraw the bought button.
void PopupShowButton::UpdatePage(int index, bool force) {
    PageShop* page = Page(index);
    if (!page) return;
    if (force || !page->FirstElementHasItem()) StartCoroutine(C_GeneratePage(index, force));
}

void PopupShowButton::CleanPage(int index) {
    if (Page(index)) StartCoroutine(C_CleanPage(index));
}

engine::Coroutine PopupShowButton::C_GeneratePage(int index, bool force) {
    // Held as a handle because the page may go during a pause; the loop tests it again before each
    // button.
    const engine::Ref<PageShop> page(Page(index));
    if (!page) co_return;
    if (page->FirstElementHasItem()) co_await engine::NextFrame{};
    // The list is fixed once the shop is made; indices stay valid across the pauses.
    for (std::size_t i = 0; page && i < page->buttons.size(); ++i) {
        ButtonShop* b = page->buttons[i].get();
        // An unforced fill passes over icons that are already on; a forced one pops them all in
        // again.
        if (b && b->icon && b->categorie && (force || !b->icon->enabled())) {
            engine::Transform* t = b->icon->transform();
            // Shrunk before it is enabled, so the icon does not appear at full size ahead of its
            // tween.
            t->SetLocalScale(engine::Vec3(0));
            b->icon->SetEnabled(true);
            SetIcon(*b);
            // Marks a category that can be bought now: 500 coins at a price of 300 switch the mark
            // on while it is locked, and off once it is owned.
            if (b->iconNew)
                b->iconNew->SetEnabled(GameManager::coins >= b->categorie->Price &&
                                       !b->categorie->CategorieIsUnlock());
            engine::Tween::Scale(t, 1, 0.2f).SetEase(engine::Ease::OutBack);
            b->StartBump();
        }
        // The pause also follows a button that was passed over, so each one keeps its turn: the
        // fifth comes after about 0.4 seconds whether or not the first four were shown.
        co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::NextFrame{};
}

// Hides the icons in button order, testing each as its turn comes. EndBump answers the StartBump
// of C_GeneratePage, so a hidden button stops bumping.
engine::Coroutine PopupShowButton::C_CleanPage(int index) {
    const engine::Ref<PageShop> page(Page(index));
    for (std::size_t i = 0; page && i < page->buttons.size(); ++i) {
        ButtonShop* b = page->buttons[i].get();
        if (b && b->icon && b->icon->enabled()) {
            b->icon->SetEnabled(false);
            b->EndBump();
        }
        co_await engine::WaitForSeconds{timeBetweenElement};
    }
}

void PopupShowButton::InstantClean(int index) {
    PageShop* page = Page(index);
    if (!page) return;
    for (const auto& ref : page->buttons)
        if (ButtonShop* b = ref.get(); b && b->icon && b->icon->enabled()) {
            b->icon->SetEnabled(false);
            b->EndBump();
        }
}

// Puts the panel back to its starting state, whatever an earlier opening left: offers hidden,
// buttons not pressable, popup at scale 0. RevealOffer chooses the offer after the popup has
// grown.
void PopupShowButton::OpenBuyPanel(CategoriePtr cat) {
    if (!cat) return;
    EnsureBuyPanel();
    currentCategorie = std::move(cat);
    if (popupbuy) {
        popupbuy->SetAlpha(0);
        popupbuy->gameObject()->SetActive(true);
        // Drops a fade-out that CloseBuyPanel may have left running; its completion would switch
        // off the panel just opened.
        engine::Tween::Kill(popupbuy.get());
        engine::Tween::Alpha(popupbuy.get(), 1, durationPopupAppear);
    }
    if (popup) popup->SetLocalScale(engine::Vec3(0));
    for (const auto& group : {buyShoesWithMoneyCG, buyShoesWithAdsCG, enoughtMoneyCG})
        if (group) {
            // An offer from the last opening may still be waiting to fade in, and its completion
            // would make its button pressable.
            engine::Tween::Kill(group.get());
            group->SetAlpha(0);
            group->gameObject()->SetActive(false);
        }
    if (buyShoesWithMoney) buyShoesWithMoney->SetInteractable(false);
    if (buyShoesWithAds) buyShoesWithAds->SetInteractable(false);
    if (popup) popup->gameObject()->SetActive(true);

    // A panel reopened before the last one's shoe went: that shoe must not stay behind.
    if (shoes3D) engine::Destroy(shoes3D.get());
    engine::GameObject* shoe =
        ShoeShowcase::PopIn(currentCategorie->ShowcaseModel(), spawnPointShoes.get(), durationScaleShoeMeta);
    shoes3D = shoe;
    if (shoe) {
        RecursiveChangeMaterial(shoe);
        RecursiveChangeLayer(shoe);
    }

    // Without a popup there is no tween to wait for, so the offer comes at once.
    if (!popup) {
        RevealOffer();
        return;
    }
    const engine::Ref<PopupShowButton> self(this);
    const CategoriePtr opened = currentCategorie;
    engine::Tween::Kill(popup.get());
    engine::Tween::Scale(popup.get(), 1, durationPopupAppear)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, opened] {
            // Closed, or opened for another category, before it had popped up.
            if (self && self->currentCategorie == opened) self->RevealOffer();
        });
}

// The one time serves as both delay and duration: at 0.3 seconds the button becomes pressable
// after 0.6. A null button suits an offer that is just a message.
void PopupShowButton::FadeInOffer(engine::CanvasGroup* group, engine::Button* thenPressable) {
    if (!group) return;
    group->gameObject()->SetActive(true);
    const engine::Ref<engine::Button> button(thenPressable);
    engine::Tween::Alpha(group, 1, delayAppearMetaButton)
        .SetDelay(delayAppearMetaButton)
        .OnComplete([button] {
            if (button) button->SetInteractable(true);
        });
}

// Picks one of three offers. At a price of 1000 and a margeForViewAds of 0.7, 1000 coins or more
// give the coin button, 700 to 999 the ad button, and fewer the line with the price. Having
// exactly the price is enough.
void PopupShowButton::RevealOffer() {
    if (!currentCategorie) return;
    const int p = currentCategorie->Price;
    const int m = GameManager::coins;
    if (m >= p) {
        if (textButtonMoneyRealPrice) textButtonMoneyRealPrice->SetText(std::to_string(p));
        FadeInOffer(buyShoesWithMoneyCG.get(), buyShoesWithMoney.get());
    } else if (margeForViewAds * static_cast<float>(p) <= static_cast<float>(m)) {
        if (textButtonAdsRealPrice) textButtonAdsRealPrice->SetText(std::to_string(p));
        // The new price is the coins now held, since paying with an ad takes them down to zero.
        if (textButtonAdsNewPrice) textButtonAdsNewPrice->SetText(std::to_string(m));
        FadeInOffer(buyShoesWithAdsCG.get(), buyShoesWithAds.get());
    } else {
        if (enoughtMoney) enoughtMoney->SetText(std::to_string(p));
        FadeInOffer(enoughtMoneyCG.get(), nullptr);
    }
}

void PopupShowButton::BuyCategorieWithCoin() {
    // Two presses in one frame: the first has bought it and closed the panel.
    if (!currentCategorie) return;
    // The price was compared with the coins in RevealOffer before this button became pressable. It
    // is widened before the minus sign, so the negation is done in long long.
    GameManager::coins =
        newScripts::AddSaturated(GameManager::coins, -static_cast<long long>(currentCategorie->Price));
    CompletePurchase();
}

// The result comes by callback, possibly after the popup has gone or the panel was closed; the
// handle covers the first case and BuyCategorieWithAds tests for the second. With no ads manager
// the press does nothing.
void PopupShowButton::CanBuyCategorieWithAds() {
    const engine::Ref<PopupShowButton> self(this);
    if (auto* ads = Com::Brantwell::Plexa::Ads::AdsManager::Instance())
        ads->ShowRewardedVideo([self](bool success) {
            if (self) self->BuyCategorieWithAds(success);
        });
}

void PopupShowButton::BuyCategorieWithAds(bool success) {
    if (!success || !currentCategorie) return;
    GameManager::coins = 0;
    CompletePurchase();
}

// The caller has already taken the coins and made sure currentCategorie is set. The copy is needed
// because CloseBuyPanel clears that member at the end.
void PopupShowButton::CompletePurchase() {
    const CategoriePtr bought = currentCategorie;
    GameManager* gm = GameManager::Instance();
    if (gm) gm->UpdateGold();
    bought->Unlock();
    // The coins and the unlock go to the store in one save: a game killed after the purchase
    // keeps both, never the category with the coins given back or the coins without it.
    if (gm) gm->SaveData(GameManager::levelNumber, GameManager::coins);
    // The bought button shows its owned state at once, on whichever page it is; page 0 too,
    // where the shop opens.
    int page = 0;
    // Stops at the first null page. If no button holds the category, page stays 0.
    for (int i = 0; PageShop* p = Page(i); ++i)
        for (const auto& b : p->buttons)
            if (b && b->categorie == bought) page = i;
    UpdatePage(page, true);
    // The test keeps page 0 from getting two fills at once when the bought button is on it.
    if (page != 0) UpdatePage(0, true);
    CloseBuyPanel();
}

void PopupShowButton::CloseBuyPanel() {
    // Cleared first: a popup tween still to complete, or an ad result that comes late, then finds
    // no category and does nothing.
    currentCategorie = nullptr;
    ShoeShowcase::PopOut(shoes3D.get(), durationPopupAppear);
    if (popup) {
        engine::Tween::Kill(popup.get());
        engine::Tween::Scale(popup.get(), 0, durationPopupAppear).SetEase(engine::Ease::InBack);
    }
    if (popupbuy) {
        // The backdrop is switched off when its fade ends, not before, or the fade would not be
        // seen. The callback holds the group itself, so it does not need this popup to be alive.
        const engine::Ref<engine::CanvasGroup> backdrop = popupbuy;
        engine::Tween::Kill(popupbuy.get());
        engine::Tween::Alpha(popupbuy.get(), 0, durationPopupAppear).OnComplete([backdrop] {
            if (backdrop) backdrop->gameObject()->SetActive(false);
        });
    }
    if (GameManager* gm = GameManager::Instance(); gm && gm->popupShowLevel)
        gm->popupShowLevel->ResetCategorieToLine();
}

// The choice of material is left to the game manager; without one the shoe keeps the materials it
// was made with.
void PopupShowButton::RecursiveChangeMaterial(engine::GameObject* obj) {
    if (GameManager* gm = GameManager::Instance()) gm->RecursiveChangeMaterial(obj);
}

// A display copy is its root and its parts, so its whole tree is the two levels the panel needs.
void PopupShowButton::RecursiveChangeLayer(engine::GameObject* obj) {
    if (obj) obj->SetLayerRecursively(kShowcaseLayer);
}
