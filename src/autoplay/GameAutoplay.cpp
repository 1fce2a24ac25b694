/*
 * Plays the game unattended: each frame Update acts on the first thing that applies, from a
 * full-screen ad through the privacy notice, the daily reward and a finished level to the menus,
 * and last the painting itself. Handlers that return true have claimed the frame, and nothing
 * after them runs. They share one deadline, set by Wait and tested by Waiting, so a pause after
 * one press also holds back the others. `phase_` says whether the painting finger is down, and a
 * scene load resets it along with the shop visit, while the count of finished levels and the
 * gallery step carry on.
 */
#include "autoplay/GameAutoplay.h"

#include "core/GameManager.h"
#include "menus/ButtonShop.h"
#include "menus/DailyRewardsInterface.h"
#include "menus/ElementCategorie.h"
#include "menus/ElementLevel.h"
#include "menus/Page.h"
#include "menus/PageShop.h"
#include "menus/PopupGallery.h"
#include "menus/PopupShowButton.h"
#include "menus/PopupShowLevel.h"
#include "menus/SwipeMenu.h"
#include "menus/SwipeMenuHorizontal.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

using newScripts::GameManager;

// The driver's object outlives scene loads; Update relies on that to notice a new scene and to
// keep its level count.
GameAutoplay* GameAutoplay::Launch(engine::World& world) {
    world.MakeCurrent();
    auto* go = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<GameAutoplay>();
}

void GameAutoplay::Awake() { Wait(idleBeforeLevel); }

// Replaces the running deadline instead of adding to it: at 10.0 s, Wait(0.5) gives 10.5 even if
// 12.0 was set before.
void GameAutoplay::Wait(float seconds) { waitUntil_ = engine::Time::timeAsDouble() + seconds; }

bool GameAutoplay::Waiting() const { return engine::Time::timeAsDouble() < waitUntil_; }

namespace {
// Shown and pressable: active, interactable, and faded fully in.
bool Ready(const engine::Ref<engine::Button>& button, const engine::Ref<engine::CanvasGroup>& group) {
    // A missing group counts as fully faded in, so a button without a fade can be tested by
    // passing null.
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable() &&
           (!group || group->alpha() >= 1.f);
}
} // namespace

// Returns true for as long as a close button exists, tap or no tap, so nothing beneath the ad is
// pressed. A negative `adSeenSince_` means no ad is up; it is cleared when the ad goes, so the
// pause for the verdict is set once per ad.
bool GameAutoplay::HandleFullScreenAd() {
    if (!engine::GameObject::Find("AdCloseButton")) {
        // The network reports a closed ad's verdict in a later frame: pressing the plain reward
        // before it comes would take the video's reward from the player.
        if (adSeenSince_ >= 0) Wait(verdictPatience);
        adSeenSince_ = -1;
        return false;
    }
    const double now = engine::Time::timeAsDouble();
    if (adSeenSince_ < 0) adSeenSince_ = now;
    // A video is closed once its reward has come (closing it sooner skips the reward), or after
    // a long while if the reward never comes; an interstitial after a short look.
    const double shown = now - adSeenSince_;
    const bool done = engine::GameObject::Find("AdVideoBody")
                          ? engine::GameObject::Find("AdRewardText") || shown >= videoCloseAfter
                          : shown >= interstitialShowTime;
    if (done && now >= adTapAfter_) {
        engine::EventSystem::TapByName("AdCloseButton");
        adTapAfter_ = now + 0.5; // the tap lands over the next two frames: never twice
    }
    return true;
}

// Makes one shop visit per scene load. `shopStep_` is 0 while looking for a category, 1 while
// waiting for the buy button, 2 once bought and -1 when the visit is over; from then on the
// function returns false and the frame is free for other menus.
bool GameAutoplay::VisitShop(GameManager& gm) {
    PopupShowButton* shop = gm.shopPanel.get();
    SwipeMenuHorizontal* pager = shop ? shop->swipeMenuHorizontal.get() : nullptr;
    if (!pager || !gm.buttonOpenShop) return false;
    if (!shopVisited_) {
        // Tested before `shopVisited_` is set, so a visit the coins do not allow yet can still
        // happen later in the same scene.
        if (!gm.CanBuyNewCategorie()) return false;
        shopVisited_ = true;
        shopStep_ = 0;
        shopSince_ = engine::Time::timeAsDouble();
        engine::Log::Line("Autoplay: opens the shop");
        gm.buttonOpenShop->Press();
        Wait(pauseBetweenParts);
        return true;
    }
    if (shopStep_ < 0) return false;
    if (Waiting()) return true;
    // A shop that does not lead to a purchase in good time is left as it is.
    const auto leave = [&] {
        // The panel may already be closed, so its button is pressed only while the panel is
        // active.
        if (shop->buttonClose && shop->gameObject()->activeInHierarchy()) shop->buttonClose->Press();
        shopStep_ = -1;
        Wait(idleBeforeLevel);
        return true;
    };
    // Counted in seconds from the press that opened the shop, over all steps, so a page that never
    // arrives or a buy button that never becomes ready cannot hold the game up.
    if (engine::Time::timeAsDouble() - shopSince_ > 20) return leave();
    if (shopStep_ == 0) {
        // The first category the coins cover, on whatever page it is.
        for (int page = 0; page < static_cast<int>(pager->pages.size()); ++page)
            for (const auto& b : pager->pages[static_cast<std::size_t>(page)]->buttons) {
                // A price equal to the coins passes: with 500 coins a category at 500 is taken and
                // one at 501 is skipped.
                if (!b || !b->categorie || b->categorie->CategorieIsUnlock() ||
                    b->categorie->Price > GameManager::coins)
                    continue;
                // One arrow tap, then a second's pause and a fresh search from the first page.
                // With `countPos` at 0 and the match on page 2, it taps right until `countPos` is
                // 2. On the right page a button that is not ready yet is simply tried again next
                // frame.
                if (page != pager->countPos) {
                    engine::EventSystem::TapByName(page > pager->countPos ? "ShopArrowRight"
                                                                          : "ShopArrowLeft");
                    Wait(1.f);
                } else if (b->icon && b->icon->enabled() && b->button && b->button->IsInteractable()) {
                    engine::Log::Line("Autoplay: opens the buy panel");
                    b->button->Press();
                    shopStep_ = 1;
                    Wait(pauseBetweenParts);
                }
                return true;
            }
        return leave();
    }
    if (shopStep_ == 1 && Ready(shop->buyShoesWithMoney, shop->buyShoesWithMoneyCG)) {
        // Taken before the press, so the log names the category that was on offer even if the
        // press changes the selection.
        const CategoriePtr bought = shop->currentCategorie;
        shop->buyShoesWithMoney->Press();
        engine::Log::Line("Autoplay: bought " + (bought ? bought->name() : std::string("?")) + " (" +
                          std::to_string(GameManager::coins) + " coins)");
        shopStep_ = 2;
        Wait(victoryShowTime);
        return true;
    }
    if (shopStep_ == 2) return leave();
    return true;
}

// Visits the gallery once in the whole run, after the first finished level. Step -1 opens it, 0
// opens a card, 1 to 3 drag across the viewer, 4 closes the gallery and 99 marks the visit as
// done; scene loads do not reset it.
bool GameAutoplay::VisitGallery(GameManager& gm) {
    PopupGallery* gallery = gm.popupGallery.get();
    if (!gallery || galleryStep_ == 99 || levelsFinished_ < 1) return false;
    // A pause claims the frame only once the visit has begun; before that the rest of Update
    // decides.
    if (Waiting()) return galleryStep_ >= 0;
    const engine::Vec2 centre(static_cast<float>(engine::Screen::width()) * 0.5f,
                              static_cast<float>(engine::Screen::height()) * 0.5f);
    auto& input = engine::World::Current().input();
    switch (galleryStep_) {
    case -1:
        if (!gm.buttonOpenGallery || !gm.buttonOpenGallery->gameObject()->activeInHierarchy()) return false;
        engine::Log::Line("Autoplay: visits the gallery");
        gm.buttonOpenGallery->Press();
        galleryStep_ = 0;
        Wait(popupLookTime);
        return true;
    case 0:
        // The newest painting, the first card.
        if (gallery->grid && gallery->grid->childCount() > 0)
            if (auto* card = gallery->grid->GetChild(0)->gameObject()->GetComponent<engine::Button>()) {
                card->Press();
                galleryStep_ = 1;
                Wait(victoryShowTime);
                return true;
            }
        // With no card to open, the drag steps are passed over and the gallery is closed.
        galleryStep_ = 4;
        return true;
    // Press, move and release go out in separate calls, one a frame at most. The drag covers 30%
    // of the width: on a screen 1000 pixels wide it runs from 500 to 800.
    case 1:
        input.PointerDown(centre);
        galleryStep_ = 2;
        return true;
    case 2:
        input.PointerMove(centre + engine::Vec2(static_cast<float>(engine::Screen::width()) * 0.3f, 0));
        galleryStep_ = 3;
        Wait(0.3f);
        return true;
    case 3:
        input.PointerUp(centre + engine::Vec2(static_cast<float>(engine::Screen::width()) * 0.3f, 0));
        if (gallery->buttonCloseViewer) gallery->buttonCloseViewer->Press();
        galleryStep_ = 4;
        Wait(pauseBetweenParts);
        return true;
    default:
        if (gallery->buttonClose && gallery->gameObject()->activeInHierarchy()) gallery->buttonClose->Press();
        galleryStep_ = 99;
        Wait(idleBeforeLevel);
        return true;
    }
}

// Runs only while the count of finished levels is odd, so the popup is used after levels 1, 3 and
// 5, and the random-level button at the start and after 2 and 4.
bool GameAutoplay::PickFromPopup(GameManager& gm) {
    PopupShowLevel* popup = gm.popupShowLevel.get();
    if (!popup || levelsFinished_ % 2 == 0) return false;
    const double now = engine::Time::timeAsDouble();
    if (!popup->gameObject()->activeInHierarchy()) {
        if (!gm.buttonShowLevel || !gm.buttonShowLevel->gameObject()->activeInHierarchy()) return false;
        engine::Log::Line("Autoplay: opens the level popup");
        gm.buttonShowLevel->Press();
        // Starts the popup's patience: if no playable tile has turned up within `popupPatience`,
        // the function returns false and Update presses the random-level button instead.
        popupOpenedAt_ = now;
        Wait(popupLookTime);
        return true;
    }
    std::vector<ElementLevel*> playable;
    if (const SwipeMenu* menu = popup->swipeMenu.get())
        for (std::size_t i = 0; i < menu->pages.size(); ++i) {
            if (!menu->pages[i] || !menu->IsUnderPosition(static_cast<int>(i))) continue;
            // A missing row counts as an empty one. A tile needs a level and an active play button
            // to be listed.
            for (const auto& row : menu->pages[i]->elementCategorie)
                for (const auto& tile : row ? row->elementLevels : std::vector<engine::Ref<ElementLevel>>{})
                    if (tile && tile->associateLevel && tile->playCurrentLevel &&
                        tile->playCurrentLevel->gameObject()->activeInHierarchy())
                        playable.push_back(tile.get());
        }
    // The page on screen may still be filling.
    if (playable.empty()) return now - popupOpenedAt_ < popupPatience;
    ElementLevel* tile =
        playable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))];
    engine::Log::Line("Autoplay: plays " + tile->associateLevel->CompletionKey() + " from the level popup");
    tile->playCurrentLevel->Press();
    Wait(pauseBetweenParts);
    return true;
}

// Claims the frame while the notice is up, even during a pause, so nothing behind it is pressed.
bool GameAutoplay::HandlePrivacyNotice() {
    engine::GameObject* accept = engine::GameObject::Find("ButtonAcceptPrivacy");
    auto* button = accept ? accept->GetComponent<engine::Button>() : nullptr;
    if (!button || !accept->activeInHierarchy()) return false;
    if (Waiting()) return true;
    engine::Log::Line("Autoplay: accepts the privacy notice");
    button->Press();
    Wait(idleBeforeLevel);
    return true;
}

// Works through the popup one press at a time: claim, then big prize, then close, with a pause
// after each. While none of the buttons is ready it still returns true, which keeps the menus and
// the painting waiting until the popup is gone.
bool GameAutoplay::HandleDailyReward(GameManager& gm) {
    auto* popup = gm.dailyReward ? gm.dailyReward->GetComponent<DailyRewardsInterface>() : nullptr;
    if (!popup || !popup->canvas || !popup->canvas->gameObject()->activeInHierarchy()) return false;
    if (Waiting()) return true;
    const auto shown = [](const engine::Ref<engine::Button>& b) { return Ready(b, nullptr); };
    if (shown(popup->buttonClaim)) {
        // The claim pays (and saves) within the press; the big prize pays a category instead.
        popup->buttonClaim->Press();
        engine::Log::Line("Autoplay: claims the daily reward (" + std::to_string(GameManager::coins) +
                          " coins)");
        Wait(victoryShowTime);
        return true;
    }
    if (popup->BigPrice && popup->BigPrice->gameObject()->activeInHierarchy() &&
        popup->BigPrice->transform()->localScale().x > 0.5f &&
        Ready(popup->ButtonCloseBigPrice, popup->ButtonCloseCanvasGroup)) {
        engine::Log::Line("Autoplay: collects the big prize");
        popup->ButtonCloseBigPrice->Press();
        Wait(victoryShowTime);
        return true;
    }
    // Reached only when neither the claim nor the big prize can be pressed, so a reward on offer
    // is taken before the popup is closed.
    if (shown(popup->buttonClose)) {
        engine::Log::Line("Autoplay: closes the daily reward");
        popup->buttonClose->Press();
        Wait(idleBeforeLevel);
    }
    return true;
}

// Logs the payment at most once per victory, whichever caller sees it first. Without a manager the
// coins are compared with those noted at the finish: 100 then and 150 now means paid, while an
// unchanged count reports nothing.
void GameAutoplay::ReportPayment(const GameManager* gm) {
    // The finish pays the plain reward itself: a reward counts as paid once it has been taken.
    // Without the game (a scene just loaded) a change of the coins says it.
    const bool paid = gm ? gm->rewardTaken() : GameManager::coins != coinsBeforeReward_;
    if (phase_ != Phase::Victory || rewardReported_ || !paid) return;
    rewardReported_ = true;
    engine::Log::Line("Autoplay: reward paid (" + std::to_string(GameManager::coins) + " coins)");
}

// The button must exist, which callers make sure of through Ready. The choice is logged before the
// press so that it stands ahead of the payment line the press may cause.
void GameAutoplay::Take(const engine::Ref<engine::Button>& button, const char* what, float wait) {
    engine::Log::Line(std::string("Autoplay: ") + what);
    button->Press();
    ReportPayment(GameManager::Instance()); // a plain reward pays within the press
    Wait(wait);
}

void GameAutoplay::OnVictory(GameManager& gm) {
    ReportPayment(&gm);
    // Once paid, the coin burst brings the next level.
    if (rewardReported_ || Waiting()) return;

    // The new-shoe popup, once it has grown and both its buttons have come in.
    if (gm.MetaPopUp && gm.MetaPopUp->gameObject()->activeInHierarchy() &&
        gm.MetaPopUp->transform()->localScale().x > 0.5f &&
        Ready(gm.ButtonMetaReward, gm.ButtonMetaRewardCanvasGroup) &&
        Ready(gm.ButtonMetaLoseIt, gm.ButtonMetaLoseItCanvasGroup)) {
        // A video already asked for gave no reward (none available, or closed early): lose it.
        const bool video = !askedOfferVideo_ && engine::Random::Value() < 0.5f;
        // Stays set until the next finished level, so a second pass over the same popup can only
        // choose to lose the shoe.
        askedOfferVideo_ = askedOfferVideo_ || video;
        if (video)
            Take(gm.ButtonMetaReward, "asks for the new shoe's video", videoPatience);
        else
            Take(gm.ButtonMetaLoseIt, "loses the new shoe", victoryShowTime);
        return;
    }
    // The plain button must be ready for either choice; the video is drawn at even odds, and only
    // when its own button is ready too.
    if (Ready(gm.ButtonRewardSimple, gm.ButtonRewardSimpleCanvasGroup)) {
        // The video reward falls back to the plain one by itself when the video fails; with no
        // video at all there is no verdict, so the plain button follows after a while.
        const bool video = !askedRewardVideo_ &&
                           Ready(gm.ButtonRewardDouble, gm.ButtonRewardDoubleCanvasGroup) &&
                           engine::Random::Value() < 0.5f;
        askedRewardVideo_ = askedRewardVideo_ || video;
        if (video)
            Take(gm.ButtonRewardDouble, "asks for the video reward", videoPatience);
        else
            Take(gm.ButtonRewardSimple, "takes the plain reward", victoryShowTime);
    }
}

void GameAutoplay::Update() {
    auto& world = engine::World::Current();
    if (world.sceneLoadCount() != sceneLoads_) {
        // A fresh game scene: whatever was under way belonged to the old one.
        ReportPayment(nullptr);
        // The payment check above must come first: it reports only while `phase_` is still
        // Victory, and the reset below ends that.
        sceneLoads_ = world.sceneLoadCount();
        phase_ = Phase::Idle;
        finishCounted_ = false;
        shopVisited_ = false;
        Wait(idleBeforeLevel);
    }
    // Handled before the manager is looked up, so an ad or the notice is dealt with even when
    // there is none.
    if (HandleFullScreenAd() || HandlePrivacyNotice()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || HandleDailyReward(*gm)) return;
    // Read before the menu handlers can set a new pause; the menu branch uses this value as well
    // as a fresh Waiting().
    const bool waiting = Waiting();
    const engine::Vec2 point(static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.5f);

    if (gm->isLevelCompleted) {
        // The level can finish with the finger still down. It is lifted here, since the painting
        // switch that normally does so is not reached once the level is complete.
        if (phase_ == Phase::Holding) world.input().PointerUp(point);
        // Counts a finish once per scene load, although the completed state is seen on many
        // frames; the later frames go to OnVictory.
        if (!finishCounted_) {
            finishCounted_ = true;
            ++levelsFinished_;
            engine::Log::Line("Autoplay: level finished (" + std::to_string(levelsFinished_) + ")");
            phase_ = Phase::Victory;
            coinsBeforeReward_ = GameManager::coins;
            rewardReported_ = askedOfferVideo_ = askedRewardVideo_ = false;
            Wait(victoryShowTime);
            return;
        }
        OnVictory(*gm);
        return;
    }

    if (!gm->currentLevel || gm->onShop) {
        if (VisitGallery(*gm)) return;
        // Before the shop visit a running pause ends the frame here, so the shop is not opened
        // early. During the visit VisitShop is called in spite of the pause and claims the frame
        // itself; once the visit is over it returns false and Waiting() sees out the rest.
        if ((waiting && !shopVisited_) || VisitShop(*gm) || Waiting()) return;
        if (waiting) return;
        if (PickFromPopup(*gm)) {
            phase_ = Phase::BetweenParts;
            return;
        }
        if (gm->buttonPlayRandomLevel) gm->buttonPlayRandomLevel->Press();
        // Set so that the painting below starts with a new press once a level is there and the
        // pause has run out.
        phase_ = Phase::BetweenParts;
        Wait(pauseBetweenParts);
        return;
    }

    auto& parts = gm->currentLevel->part;
    // A negative colour would turn into a huge index, which the size test turns away just as it
    // does index 3 of three parts.
    const auto index = static_cast<std::size_t>(gm->currentColor);
    if (index >= parts.size() || !gm->currentPath) return;
    const Part& part = parts[index];
    switch (phase_) {
    case Phase::Idle:
    case Phase::Victory:
    case Phase::BetweenParts:
        if (waiting) return;
        // All three phases without a finger down start a part the same way, by pressing the middle
        // of the screen.
        world.input().PointerDown(point);
        phase_ = Phase::Holding;
        return;
    case Phase::Holding:
        // The finger stays down until the part's position reaches the path's length: on a path of
        // 12, 11.9 keeps holding and 12 lifts. The pause after the lift comes before the next
        // press.
        if (part.currentPositionInPath < gm->currentPath->length()) return;
        world.input().PointerUp(point);
        phase_ = Phase::BetweenParts;
        Wait(pauseBetweenParts);
        return;
    }
}
