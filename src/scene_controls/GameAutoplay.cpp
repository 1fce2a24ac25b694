#include "scene_controls/GameAutoplay.h"

#include "core/GameManager.h"
#include "menus/DailyRewardsInterface.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

using newScripts::GameManager;

// Create is given no world, so the one passed in has to be made current first.
GameAutoplay* GameAutoplay::Launch(engine::World& world) {
    world.MakeCurrent();
    auto* go = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<GameAutoplay>();
}

void GameAutoplay::Awake() { Wait(idleBeforeLevel); }

// Replaces the deadline, it does not add to it: a wait of 0.5 asked for at 5 s ends at 5.5 s, even
// if an earlier one ran to 7 s.
void GameAutoplay::Wait(float seconds) { waitUntil_ = engine::Time::timeAsDouble() + seconds; }

bool GameAutoplay::Waiting() const { return engine::Time::timeAsDouble() < waitUntil_; }

namespace {
// Shown and pressable: active, interactable, and faded fully in.
bool Ready(const engine::Ref<engine::Button>& button, const engine::Ref<engine::CanvasGroup>& group) {
    // A button without a canvas group has no fade to wait for, so a null group passes.
    return button && button->gameObject()->activeInHierarchy() && button->IsInteractable() &&
           (!group || group->alpha() >= 1.f);
}
} // namespace

// Works on adSeenSince_, which is negative while no ad is up and otherwise holds the time at which
// the close button was first found.
bool GameAutoplay::HandleFullScreenAd() {
    if (!engine::GameObject::Find("AdCloseButton")) {
        // The network reports a closed ad's verdict in a later frame: pressing the plain reward
        // before it comes would take the video's reward from the player.
        if (adSeenSince_ >= 0) Wait(verdictPatience);
        // Back to "no ad", so the wait above starts once after an ad and is not renewed every
        // frame.
        adSeenSince_ = -1;
        return false;
    }
    const double now = engine::Time::timeAsDouble();
    if (adSeenSince_ < 0) adSeenSince_ = now;
    // A video is closed once its reward has come (closing it sooner skips the reward), or after
    // a long while if the reward never comes; an interstitial after a short look.
    const double shown = now - adSeenSince_;
    // With the default times, a video first seen at 10 s without its reward text is closed from 30
    // s on, an interstitial from 11 s on.
    const bool done = engine::GameObject::Find("AdVideoBody")
                          ? engine::GameObject::Find("AdRewardText") || shown >= videoCloseAfter
                          : shown >= interstitialShowTime;
    if (done && now >= adTapAfter_) {
        engine::EventSystem::TapByName("AdCloseButton");
        adTapAfter_ = now + 0.5; // the tap lands over the next two frames: never twice
    }
    // True on the frame of the tap as well: until the close button has gone, nothing behind the ad
    // may be pressed.
    return true;
}

// Needs no GameManager, so Update can call it before it looks the instance up.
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

// Presses at most one button per call, tried in this order: claim, big prize, close. While the
// popup's canvas is active the result is true even if no button is ready, so no level is started
// under it.
bool GameAutoplay::HandleDailyReward(GameManager& gm) {
    auto* popup = gm.dailyReward ? gm.dailyReward->GetComponent<DailyRewardsInterface>() : nullptr;
    if (!popup || !popup->canvas || !popup->canvas->gameObject()->activeInHierarchy()) return false;
    if (Waiting()) return true;
    // These two buttons are tested without a canvas group, so Ready skips the fade test for them.
    const auto shown = [](const engine::Ref<engine::Button>& b) { return Ready(b, nullptr); };
    if (shown(popup->buttonClaim)) {
        // The claim pays (and saves) within the press; the big prize pays a category instead.
        popup->buttonClaim->Press();
        engine::Log::Line("Autoplay: claims the daily reward (" + std::to_string(GameManager::coins) +
                          " coins)");
        Wait(victoryShowTime);
        return true;
    }
    // The scale test holds the press back until the panel has grown past half its size, and Ready
    // holds it until the close button has faded in.
    if (popup->BigPrice && popup->BigPrice->gameObject()->activeInHierarchy() &&
        popup->BigPrice->transform()->localScale().x > 0.5f &&
        Ready(popup->ButtonCloseBigPrice, popup->ButtonCloseCanvasGroup)) {
        engine::Log::Line("Autoplay: collects the big prize");
        popup->ButtonCloseBigPrice->Press();
        Wait(victoryShowTime);
        return true;
    }
    if (shown(popup->buttonClose)) {
        engine::Log::Line("Autoplay: closes the daily reward");
        popup->buttonClose->Press();
        Wait(idleBeforeLevel);
    }
    return true;
}

// Recognises a payment by a coin count that differs from the one taken at the finish: 130 then and
// 130 now is unpaid, 155 now is paid. It is called after each victory press, whenever OnVictory
// runs and before a scene change resets the phase, because the coins may arrive at any of these
// points; rewardReported_ keeps it to one line per finish.
void GameAutoplay::ReportPayment() {
    if (phase_ != Phase::Victory || rewardReported_ || GameManager::coins == coinsBeforeReward_) return;
    rewardReported_ = true;
    engine::Log::Line("Autoplay: reward paid (" + std::to_string(GameManager::coins) + " coins)");
}

void GameAutoplay::Take(const engine::Ref<engine::Button>& button, const char* what, float wait) {
    // Logged before the press, so this line comes ahead of the payment line the press may cause.
    engine::Log::Line(std::string("Autoplay: ") + what);
    button->Press();
    ReportPayment(); // a plain reward pays within the press
    Wait(wait);
}

// Presses at most one button per call. The new-shoe popup goes first, and the reward buttons are
// considered only when it is not ready.
void GameAutoplay::OnVictory(GameManager& gm) {
    ReportPayment();
    // Once paid, the coin burst brings the next level.
    if (rewardReported_ || Waiting()) return;

    // The new-shoe popup, once it has grown and both its buttons have come in.
    if (gm.MetaPopUp && gm.MetaPopUp->gameObject()->activeInHierarchy() &&
        gm.MetaPopUp->transform()->localScale().x > 0.5f &&
        Ready(gm.ButtonMetaReward, gm.ButtonMetaRewardCanvasGroup) &&
        Ready(gm.ButtonMetaLoseIt, gm.ButtonMetaLoseItCanvasGroup)) {
        // A video already asked for gave no reward (none available, or closed early): lose it.
        const bool video = !askedOfferVideo_ && engine::Random::Value() < 0.5f;
        // Set by the first request and cleared at the next finish, so this video is asked for at
        // most once per victory screen.
        askedOfferVideo_ = askedOfferVideo_ || video;
        if (video)
            Take(gm.ButtonMetaReward, "asks for the new shoe's video", videoPatience);
        else
            Take(gm.ButtonMetaLoseIt, "loses the new shoe", victoryShowTime);
        return;
    }
    // The plain button is the gate for both rewards: until it is ready, the video button is not
    // pressed either.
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
        ReportPayment();
        sceneLoads_ = world.sceneLoadCount();
        phase_ = Phase::Idle;
        finishCounted_ = false;
        Wait(idleBeforeLevel);
    }
    if (HandleFullScreenAd() || HandlePrivacyNotice()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || HandleDailyReward(*gm)) return;
    const bool waiting = Waiting();
    const engine::Vec2 point(static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.5f);

    if (gm->isLevelCompleted) {
        if (phase_ == Phase::Holding) world.input().PointerUp(point);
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
        if (waiting) return;
        if (gm->buttonPlayRandomLevel) gm->buttonPlayRandomLevel->Press();
        phase_ = Phase::BetweenParts;
        Wait(pauseBetweenParts);
        return;
    }

    auto& parts = gm->currentLevel->part;
    const auto index = static_cast<std::size_t>(gm->currentColor);
    if (index >= parts.size() || !gm->currentPath) return;
    const Part& part = parts[index];
    switch (phase_) {
    case Phase::Idle:
    case Phase::Victory:
    case Phase::BetweenParts:
        if (waiting) return;
        world.input().PointerDown(point);
        phase_ = Phase::Holding;
        return;
    case Phase::Holding:
        if (part.currentPositionInPath < gm->currentPath->length()) return;
        world.input().PointerUp(point);
        phase_ = Phase::BetweenParts;
        Wait(pauseBetweenParts);
        return;
    }
}
