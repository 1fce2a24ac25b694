// The shop in the real game scene: the offer the coins allow, coin and video purchases and what
// they leave in the store, a verdict that comes too late, the pages of the pager with their
// arrows, label and lazy filling, and the buttons' owned and locked looks.
#include <memory>
#include <string>
#include <vector>

#include "core/GameSceneFixture.h"
#include "menus/ButtonShop.h"
#include "menus/PageShop.h"
#include "menus/PopupShowButton.h"
#include "menus/SwipeMenuHorizontal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace smtest {
namespace {

using newScripts::GameManager;

// Tests here call Start first, because shop(), pager(), button() and category() all reach through
// gm(), and Start is what loads the scene with the test's own coins and categories. SetUp writes
// only the preference, which leaves the loading to Start.
class ShopTest : public GameSceneTest {
protected:
    void SetUp() override { PlayerPrefs::SetInt("HasFinishFTUE", 1); }

    // An owned category, then `locked` categories priced `price` each, every one its own kind.
    void Start(int coins, int locked = 2, int price = 1000) {
        // The coins go into the store before Load, since the game takes its balance from there:
        // after Start(1500) a purchase at 1000 leaves 500.
        PlayerPrefs::SetInt("Coins", coins);
        std::vector<CategoriePtr> cats;
        // The loop includes `locked` itself because category 0 is the owned one: Start(0, 18)
        // makes 19 categories.
        for (int i = 0; i <= locked; ++i) {
            // Kinds run from 1 to 27 and then repeat, so they stay distinct only up to 27
            // categories. The largest scene here has 19.
            const auto kind = static_cast<TypeOfShoes>(1 + i % 27);
            const std::string name = "Cat_" + std::to_string(i);
            cats.push_back(TestCategory(
                name, kind, {TestLevel(name + "L", kind, i, {{selectColors::Red, 1.f}})}, i == 0, price));
        }
        Load(cats);
    }
    PopupShowButton& shop() { return *gm().shopPanel; }
    SwipeMenuHorizontal& pager() { return *shop().swipeMenuHorizontal; }
    // Nine buttons fill a page, so button(10) is slot 1 of page 1. There is no range check: j must
    // be the index of a loaded category.
    ButtonShop& button(int j) { return *pager().pages[static_cast<std::size_t>(j / 9)]->buttons[j % 9]; }
    CategoriePtr category(int j) { return gm().categories[static_cast<std::size_t>(j)]; }
    // Asks for activity in the hierarchy, so a group under an inactive parent counts as not shown.
    bool Shown(const engine::Ref<engine::CanvasGroup>& g) { return g->gameObject()->activeInHierarchy(); }

    // Opens the shop and lets page 0 fill.
    void Open() {
        shop().OpenMenu();
        StepSeconds(1.2f);
    }
    // Opens the buy panel of category j and lets its offer come in fully.
    void OpenOffer(int j) {
        shop().OpenBuyPanel(category(j));
        // TheOfferIsNotPressableBeforeItHasFadedIn finds the button still dead at 1.2 s and alive
        // at 1.6 s. With a shorter wait, tests would press a button that is not yet interactable.
        StepSeconds(1.6f);
    }
    // A press and release away from every button.
    void Tap() {
        PointerDown({2, 2});
        // The step between press and release puts them in different frames, so the pager can see
        // each one.
        Step();
        PointerUp({2, 2});
        Step();
    }
    // What a restart of the app reads back.
    int StoredCoins() { return PlayerPrefs::GetInt("Coins", -1); }
};

struct OfferCase {
    int coins;
    const char* shown; // "money", "ads" or "short"
};
// The case in a failure's message; the test's name comes from NameOfOffer.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.coins << " coins: " << c.shown; }
std::string NameOfOffer(const ::testing::TestParamInfo<OfferCase>& info) {
    return "Coins" + std::to_string(info.param.coins) + "_" + info.param.shown;
}

class ShopOffer : public ShopTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ShopOffer, TheCoinsAroundThePriceChooseTheOneOffer) {
    const OfferCase c = GetParam();
    Start(c.coins);
    Open();
    OpenOffer(1);
    // As a std::string the comparisons below go by content. Comparing the const char pointers
    // would compare addresses.
    const std::string shown = c.shown;
    EXPECT_EQ(Shown(shop().buyShoesWithMoneyCG), shown == "money");
    EXPECT_EQ(Shown(shop().buyShoesWithAdsCG), shown == "ads");
    EXPECT_EQ(Shown(shop().enoughtMoneyCG), shown == "short");
    EXPECT_EQ(shop().buyShoesWithMoney->interactable(), shown == "money");
    EXPECT_EQ(shop().buyShoesWithAds->interactable(), shown == "ads");
    if (shown == "money") {
        EXPECT_EQ(shop().textButtonMoneyRealPrice->text(), "1000");
    }
    if (shown == "ads") {
        EXPECT_EQ(shop().textButtonAdsRealPrice->text(), "1000");
        // The reduced price is the whole balance: with 999 coins the label reads 999, and the
        // video purchase then takes all of it.
        EXPECT_EQ(shop().textButtonAdsNewPrice->text(), std::to_string(c.coins));
    }
    if (shown == "short") {
        EXPECT_EQ(shop().enoughtMoney->text(), "1000");
    }
}

INSTANTIATE_TEST_SUITE_P(Price1000, ShopOffer,
                         ::testing::Values(OfferCase{1000, "money"}, OfferCase{999, "ads"},
                                           OfferCase{750, "ads"}, OfferCase{749, "short"}),
                         NameOfOffer);

// The buy panel's stage, offers and close button are made when first needed: once the shop is
// open, or by its object shown some other way, with working buttons either way.
TEST_F(ShopTest, TheBuyPanelIsMadeTheFirstTimeItOpensByAnyRoute) {
    for (const bool byShop : {true, false}) {
        SCOPED_TRACE(byShop ? "a shop button" : "shown directly");
        Start(1000);
        EXPECT_FALSE(shop().buyShoesWithMoney) << "made with the scene";
        EXPECT_FALSE(shop().spawnPointShoes);
        if (byShop) {
            // Made while the shop is open, before the first tap on a locked shoe needs it.
            shop().OpenMenu();
            Step();
            EXPECT_TRUE(shop().buyShoesWithMoney);
            StepSeconds(1.2f);
            OpenOffer(1);
        } else {
            // Shown with the shop in one go, before any frame of the open shop.
            shop().gameObject()->SetActive(true);
            shop().popupbuy->gameObject()->SetActive(true);
            EXPECT_TRUE(shop().buyShoesWithMoney) << "made as it wakes";
        }
        Step();
        ASSERT_TRUE(shop().buyShoesWithMoney && shop().closePopup && shop().spawnPointShoes && shop().popup);
        shop().EnsureBuyPanel(); // nothing more is made
        int panels = 0;
        for (auto* t : world().FindObjectsOfType<engine::RectTransform>())
            panels += t->gameObject()->name() == "BuyPanel";
        EXPECT_EQ(panels, 1);
        if (byShop) {
            shop().buyShoesWithMoney->onClick.Invoke();
            EXPECT_TRUE(category(1)->CategorieIsUnlock()) << "the coin offer buys";
        }
        shop().closePopup->onClick.Invoke();
        StepSeconds(0.8f);
        EXPECT_FALSE(shop().popupbuy->gameObject()->activeSelf()) << "the close button closes it";
    }
}

TEST_F(ShopTest, TheOfferIsNotPressableBeforeItHasFadedIn) {
    Start(1000);
    Open();
    // OpenBuyPanel is called directly because OpenOffer would wait until the fade is over.
    shop().OpenBuyPanel(category(1));
    StepSeconds(1.2f);
    EXPECT_FALSE(shop().buyShoesWithMoney->interactable());
    StepSeconds(0.4f);
    EXPECT_TRUE(shop().buyShoesWithMoney->interactable());
}

TEST_F(ShopTest, ACoinPurchaseIsSavedWithItsUnlockAndShowsTheOwnedButtonAtOnce) {
    // The 500 coins left after the purchase are below the 1000 that category 2 costs, which is why
    // the badge on the main screen has to go.
    Start(1500, 2, 1000);
    Open();
    OpenOffer(1);
    // No step runs between the press and the next three checks, so balance, label and badge must
    // change within the press itself.
    shop().buyShoesWithMoney->Press();
    EXPECT_EQ(GameManager::coins, 500);
    EXPECT_EQ(gm().goldCountShop->text(), "500");
    // Nothing else is left to afford: the main screen's badge goes.
    EXPECT_FALSE(gm().iconNew->gameObject()->activeSelf());
    StepSeconds(1.2f);
    EXPECT_FALSE(button(1).button->interactable());
    EXPECT_TRUE(button(1).ownedMark->activeSelf());
    EXPECT_FALSE(button(1).canBump);
    EXPECT_FALSE(shop().popupbuy->gameObject()->activeSelf());
    EXPECT_EQ(shop().currentCategorie, nullptr);

    RestartStore(); // killed now: the store is all that is left
    EXPECT_EQ(StoredCoins(), 500);
    EXPECT_TRUE(category(1)->CategorieIsUnlock());
    EXPECT_FALSE(category(2)->CategorieIsUnlock());
}

TEST_F(ShopTest, AVideoPurchaseTakesEveryCoinAndIsSavedAtOnce) {
    Start(900);
    Open();
    OpenOffer(1);
    // Stands in for the end of the video: true means it was watched through, false that it was
    // closed early. The purchase goes to the category whose panel is open.
    shop().BuyCategorieWithAds(true);
    EXPECT_EQ(GameManager::coins, 0);
    EXPECT_EQ(gm().goldCountShop->text(), "0");
    RestartStore();
    EXPECT_EQ(StoredCoins(), 0);
    EXPECT_TRUE(category(1)->CategorieIsUnlock());
}

TEST_F(ShopTest, AVideoClosedEarlyChangesNothingAndItsOfferStaysUsable) {
    Start(900);
    Open();
    OpenOffer(1);
    shop().BuyCategorieWithAds(false);
    Step();
    EXPECT_EQ(GameManager::coins, 900);
    EXPECT_FALSE(category(1)->CategorieIsUnlock());
    EXPECT_EQ(shop().currentCategorie, category(1));
    EXPECT_TRUE(shop().buyShoesWithAds->interactable());
}

TEST_F(ShopTest, AVerdictAfterThePanelHasClosedBuysNothing) {
    Start(900);
    Open();
    OpenOffer(1);
    shop().CloseBuyPanel();
    // The verdict comes with no step after CloseBuyPanel, so closing must drop the pending
    // category at once, not when the panel has finished disappearing.
    shop().BuyCategorieWithAds(true);
    EXPECT_EQ(GameManager::coins, 900);
    EXPECT_FALSE(category(1)->CategorieIsUnlock());
    EXPECT_FALSE(category(2)->CategorieIsUnlock());
}

TEST_F(ShopTest, TheShowcaseShoeIsOnTheShopsOwnLayerAndGoesWithThePanel) {
    Start(0);
    Open();
    OpenOffer(1);
    // An ASSERT, because the lines below dereference the shoe.
    ASSERT_TRUE(shop().shoes3D);
    EXPECT_EQ(shop().shoes3D->layer(), PopupShowButton::kShowcaseLayer);
    EXPECT_EQ(shop().shoes3D->transform()->parent(), shop().spawnPointShoes.get());
    shop().CloseBuyPanel();
    StepSeconds(0.7f);
    EXPECT_FALSE(shop().shoes3D);
    EXPECT_FALSE(shop().popupbuy->gameObject()->activeSelf());
}

TEST_F(ShopTest, OwnedButtonsAreInertAndLockedOnesShowTheirBadgeWhenAffordable) {
    Start(600, 2, 500);
    // Set after loading but before Open, so the buttons fill with it. With 600 coins category 1 at
    // 500 is affordable and category 2 is not. 600 is about 86 % of 700, enough for a video offer,
    // yet the badge stays off: it goes by the full price.
    category(2)->Price = 700;
    Open();
    EXPECT_FALSE(button(0).button->interactable());
    EXPECT_FALSE(button(0).canBump);
    EXPECT_EQ(button(0).imageBackground->sprite(), button(0).unlockSprite);
    EXPECT_TRUE(button(1).button->interactable());
    EXPECT_TRUE(button(1).canBump);
    EXPECT_TRUE(button(1).iconNew->gameObject()->activeSelf() && button(1).iconNew->enabled());
    EXPECT_FALSE(button(2).iconNew->gameObject()->activeSelf());
}

TEST_F(ShopTest, ALockedButtonBumpsOnlyAfterItsShortestPause) {
    Start(0, 1);
    Open();
    ButtonShop& b = button(1);
    float firstBump = -1;
    // Counts a sixtieth of a second per step, which holds only while a frame has that length. The
    // limit of 1.001 keeps float noise in the scale from passing for a bump.
    for (float t = 0; t < b.maxTimeBump + 1.f && firstBump < 0; t += 1.f / 60.f) {
        Step();
        if (b.transform()->localScale().x > 1.001f) firstBump = t;
    }
    EXPECT_GE(firstBump, b.minTimeBump - 1.2f); // the page took up to 1.2 s to fill
    EXPECT_LE(firstBump, b.maxTimeBump + b.durationBump);
}

TEST_F(ShopTest, NinePerPage) {
    struct Case {
        int categories;
        std::size_t pages, lastPageButtons;
        bool arrows;
    };
    for (const Case c : {Case{9, 1, 9, false}, Case{10, 2, 1, true}}) {
        SCOPED_TRACE(c.categories);
        // One less than the number of categories, because Start adds the owned one. The scene is
        // loaded afresh for each case.
        Start(0, c.categories - 1);
        ASSERT_EQ(pager().pages.size(), c.pages);
        EXPECT_EQ(pager().pages.back()->buttons.size(), c.lastPageButtons);
        EXPECT_EQ(pager().buttonRight->gameObject()->activeSelf(), c.arrows);
        EXPECT_EQ(pager().pageNumber->gameObject()->activeSelf(), c.arrows);
        EXPECT_EQ(pager().transform()->Children().size(), c.pages);
    }
}

TEST_F(ShopTest, OnePageNeitherGlidesNorScalesNorFills) {
    Start(0, 3);
    // Activated directly, since OpenMenu would fill page 0 and the last check could no longer tell
    // whether the tap had filled it.
    shop().gameObject()->SetActive(true);
    // A scale that is neither the 1 of the page in view nor the 0.8 of its neighbours, so any
    // scaling by the pager shows.
    pager().pages[0]->transform()->SetLocalScale(engine::Vec3(0.5f));
    Tap();
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(pager().pages[0]->transform()->localScale().x, 0.5f);
    EXPECT_FALSE(pager().pages[0]->FirstElementHasItem());
}

class ThreePages : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        Start(0, 18); // 19 categories: 9, 9 and 1
        Open();
    }
    void Glide() { Step(120); }
};

TEST_F(ThreePages, TheRightArrowGlidesToTheNextPageAndFillsItOnTheNextRelease) {
    pager().buttonRight->Press();
    // The arrow moves the aim by one over the number of pages, while the bar rests at 0, 0.5 and
    // 1. The aim of 0.333 is nearer to 0.5 than to 0, so page 1 catches it and the bar settles at
    // 0.5.
    EXPECT_FLOAT_EQ(pager().scroll_pos, 1.f / 3.f);
    Glide();
    EXPECT_NEAR(pager().scrollBar->value(), 0.5f, 0.01f);
    EXPECT_EQ(pager().pageNumber->text(), "2 / 3");
    EXPECT_NEAR(pager().pages[1]->transform()->localScale().x, 1.f, 0.01f);
    EXPECT_NEAR(pager().pages[0]->transform()->localScale().x, 0.8f, 0.01f);
    // The arrows alone ask the shop for nothing; a press and release with the page in view does.
    EXPECT_FALSE(pager().pages[1]->FirstElementHasItem());
    Tap();
    StepSeconds(1.2f);
    EXPECT_TRUE(pager().pages[1]->FirstElementHasItem());
    EXPECT_FALSE(pager().pages[0]->FirstElementHasItem());
}

TEST_F(ThreePages, TheLeftArrowOnTheFirstPageAimsUnderNoPage) {
    pager().buttonLeft->Press();
    // Each page catches aims within 0.25 of its resting place. An aim of -0.333 is too far from
    // page 0 at 0, so nothing pulls the bar and it stays at the 0.1 set below.
    EXPECT_FLOAT_EQ(pager().scroll_pos, -1.f / 3.f);
    pager().scrollBar->SetValue(0.1f);
    Glide();
    EXPECT_FLOAT_EQ(pager().scrollBar->value(), 0.1f);
}

TEST_F(ThreePages, AReleaseOnTheBoundaryEmptiesEveryPageAndFillsNone) {
    PointerDown({2, 2});
    Step();
    // 0.25 is exactly halfway between page 0 at 0 and page 1 at 0.5, and a float holds it exactly,
    // so the aim belongs to neither page.
    pager().scrollBar->SetValue(0.25f);
    pager().scroll_pos = 0.25f;
    PointerUp({2, 2});
    Step();
    StepSeconds(1.2f);
    for (const auto& page : pager().pages)
        EXPECT_FALSE(page->FirstElementHasItem());
}

TEST_F(ThreePages, ClosingOnPageOneEmptiesPageZeroOnlyAndReopeningGlidesBack) {
    pager().buttonRight->Press();
    Glide();
    Tap();
    StepSeconds(1.2f);
    // The tap on page 1 has already emptied page 0. Without an icon put back, the check after
    // CloseMenu would pass even if closing emptied nothing.
    pager().pages[0]->buttons[0]->icon->SetEnabled(true); // as if page 0 had kept its icons
    shop().CloseMenu();
    EXPECT_FALSE(pager().pages[0]->FirstElementHasItem());
    EXPECT_TRUE(pager().pages[1]->FirstElementHasItem());
    Open();
    Glide();
    EXPECT_TRUE(pager().pages[0]->FirstElementHasItem());
    EXPECT_NEAR(pager().scrollBar->value(), 0.f, 0.01f);
}

TEST_F(ThreePages, APurchaseOnAnotherPageRefillsThatPageAtOnce) {
    // Written to the running game, because the scene was loaded with 0 coins.
    GameManager::coins = 5000;
    OpenOffer(10); // page 1, not on screen
    shop().buyShoesWithMoney->Press();
    StepSeconds(1.2f);
    EXPECT_FALSE(button(10).button->interactable());
    EXPECT_TRUE(button(10).ownedMark->activeSelf());
    // Refilling page 1 for the purchase must not empty page 0, which is still the page on screen.
    EXPECT_TRUE(pager().pages[0]->FirstElementHasItem());
}

} // namespace
} // namespace smtest
