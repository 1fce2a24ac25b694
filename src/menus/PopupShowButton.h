// The shop: one button per shoe category, nine to a page, on the pages of the horizontal
// pager, in the order of the game controller's list. Tapping a locked category opens the buy
// panel: the backdrop fades in, the panel pops up with the category's showcase shoe turning
// over a radial background, and exactly one offer fades in: coins (the player has the price),
// a rewarded video that costs every coin held (the player has at least `margeForViewAds` of
// the price), or the price alone with no way to buy.
//
// Pages fill lazily: the icons of a page pop in one after another as it comes into view, and
// pages out of view lose them. A purchase is saved at once, the coins together with the unlock,
// so a game killed right after it keeps both or neither.
#pragma once
#include <functional>
#include <vector>

#include "menus/Categorie.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Prefab.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

class PageShop;
class SwipeMenuHorizontal;

class PopupShowButton : public engine::MonoBehaviour {
public:
    // The buttons of one page; the layout is fixed at this many whatever elementPerPage says.
    static constexpr int kButtonsPerPage = 9;

    engine::Ref<SwipeMenuHorizontal> swipeMenuHorizontal;
    int elementPerPage = 9;
    float timeBetweenElement = 0.1f; // seconds after each button of the empty sequence
    engine::PrefabPtr templateButtonShop;
    engine::PrefabPtr templatePageShop;
    // The same pager as swipeMenuHorizontal: it receives the pages.
    engine::Ref<SwipeMenuHorizontal> containerPageShop;
    engine::Ref<engine::Button> buttonClose;
    float margeForViewAds = 0.75f; // share of the price from which the video is offered
    engine::Ref<engine::CanvasGroup> popupbuy;
    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::Button> closePopup;
    engine::Ref<engine::Transform> Radial;
    engine::Ref<engine::Transform> spawnPointShoes;
    engine::Ref<engine::Button> buyShoesWithMoney;
    engine::Ref<engine::CanvasGroup> buyShoesWithMoneyCG;
    engine::Ref<engine::Button> buyShoesWithAds;
    engine::Ref<engine::CanvasGroup> buyShoesWithAdsCG;
    engine::Ref<engine::Text> enoughtMoney;
    engine::Ref<engine::CanvasGroup> enoughtMoneyCG;
    CategoriePtr currentCategorie;
    engine::Ref<engine::GameObject> shoes3D;
    float durationPopupAppear = 0.5f;   // seconds
    float speedRadial = 100;            // degrees per second; the shoe turns at 0.6 times this
    float durationScaleShoeMeta = 0.3f; // seconds
    float delayAppearMetaButton = 0.5f; // seconds, both the delay and the fade of the offer
    engine::Ref<engine::Text> textButtonMoneyRealPrice;
    engine::Ref<engine::Text> textButtonAdsRealPrice;
    engine::Ref<engine::Text> textButtonAdsNewPrice;
    // Called each time the shop opens, whichever button opened it: the scene has the category
    // pictures drawn from there.
    std::function<void()> onOpen;

    // Creates every page and button, once per scene.
    void InitShop(const std::vector<CategoriePtr>& categories);
    // Shows the shop on its first page. A shop opened before InitShop (the first start's
    // tutorial level skips it) makes its pages first, so no route shows it empty.
    void OpenMenu();
    // Hides the shop; only page 0 loses its icons, whatever page is on screen.
    void CloseMenu();
    // Fills page index unless it is filled already and force is false.
    void UpdatePage(int index, bool force);
    void CleanPage(int index);
    engine::Coroutine C_GeneratePage(int index, bool force);
    engine::Coroutine C_CleanPage(int index);
    void InstantClean(int index);
    void OpenBuyPanel(CategoriePtr cat);
    // The buy panel's contents (its stage, spawn point, offers and close button) are made the
    // first time it opens, not with the scene (engine::BuiltOnFirstUse on popupbuy's object);
    // this makes them now if they are not (so does the shop's first frame open). Their maker
    // calls BindBuyPanel.
    void EnsureBuyPanel();
    void BindBuyPanel();
    void CloseBuyPanel();
    void BuyCategorieWithCoin();
    // Asks for a rewarded video; its verdict goes to BuyCategorieWithAds.
    void CanBuyCategorieWithAds();
    // True buys the category in the buy panel for every coin held; false changes nothing. A
    // verdict that comes once the panel has closed finds nothing to buy and does nothing.
    void BuyCategorieWithAds(bool success);
    void RecursiveChangeMaterial(engine::GameObject* obj);
    void RecursiveChangeLayer(engine::GameObject* obj);

    // The render layer of the showcase shoe, which only the shop's overlay camera draws.
    static constexpr int kShowcaseLayer = 15;

    void Start() override;
    void Update() override;

private:
    bool buyPanelBound_ = false;
    // The page that holds page index, or none when there is no such page.
    PageShop* Page(int index) const;
    // Once the panel is up: the one offer the player's coins allow fades in.
    void RevealOffer();
    // Unlocks the bought category with coins already taken, saves both together and shows it.
    void CompletePurchase();
    void FadeInOffer(engine::CanvasGroup* group, engine::Button* thenPressable);
};
