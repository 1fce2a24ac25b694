// Plays the game by itself (--autoplay), for demos and soak runs: picks a level with the
// random-level button, or every second level from the level popup (it opens the popup, lets the
// page on screen fill and presses one of its tiles), paints each part as a player would (press, hold until
// the brush has run the whole path, release), and leaves the victory screen as a player does, through its
// buttons: the new-shoe popup's offer (the video or losing it) when it opens, then the plain
// or the video reward, each chosen by the seeded random. A full-screen test ad is closed once
// its countdown has ended, so a video rewards. When a video gives no verdict (none available)
// it falls back to the button without a video. The next level comes from the reward's coin
// burst, never from here. Input goes through the ordinary input queue and the real buttons, so
// what it exercises is what a player exercises. Survives scene loads; one per run.
//
// Before a level, when the coins cover a locked category, it opens the shop, pages to the first
// such category, buys it with coins and closes the shop: "Autoplay: bought NAME (C coins)",
// C the coins left, already saved with the unlock.
// After the first finish, once a run, it visits the gallery from the home screen: opens it, opens
// the newest painting, turns it with a drag, and closes both ("Autoplay: visits the gallery").
// Before any of that it accepts the privacy notice of a first start, and it claims the daily
// reward when the popup offers one (the big prize's panel collected, the popup then closed); the
// tutorial's first level it paints as any other.
//
// Logs "Autoplay: level finished (N)" at each finish, a line for each victory button it presses
// ("Autoplay: takes the plain reward", ...), and "Autoplay: reward paid (C coins)" once the
// reward of a finish is paid (C: the coins now held, already saved); "Autoplay: accepts the
// privacy notice", "Autoplay: claims the daily reward (C coins)" once the claim is paid (C as
// above), "Autoplay: collects the big prize" and "Autoplay: closes the daily reward".
#pragma once
#include <cstdint>

#include "platform/scene/World.h"

namespace engine {
class Button;
}
namespace newScripts {
class GameManager;
}

class GameAutoplay : public engine::MonoBehaviour {
public:
    // Seconds of calm between steps, so a person watching can follow.
    float idleBeforeLevel = 0.6f;
    float pauseBetweenParts = 0.25f;
    float victoryShowTime = 1.5f;
    // Seconds to wait for a video's verdict before taking the offer without one.
    float videoPatience = 2.f;
    // Seconds to wait, once a full-screen ad has gone, for the verdict it leaves behind.
    float verdictPatience = 0.5f;
    // Seconds an interstitial test ad stays before it is closed; a video ad that never reaches
    // its reward is closed after videoCloseAfter.
    float interstitialShowTime = 1.f;
    float videoCloseAfter = 20.f;
    // Seconds the level popup is looked at before a tile is pressed, and the longest wait for
    // one to show its level before the random-level button is taken instead.
    float popupLookTime = 1.2f;
    float popupPatience = 4.f;

    // Levels finished since the run began.
    int levelsFinished() const { return levelsFinished_; }

    // Adds the driver to the current world (on an object that survives scene loads).
    static GameAutoplay* Launch(engine::World& world);

    void Awake() override;
    void Update() override;

private:
    enum class Phase { Idle, Holding, BetweenParts, Victory };
    void Wait(float seconds);
    bool Waiting() const;
    void OnVictory(newScripts::GameManager& gm);
    // Presses a victory button, saying so in the log.
    void Take(const engine::Ref<engine::Button>& button, const char* what, float wait);
    void ReportPayment(const newScripts::GameManager* gm);
    // True while a full-screen test ad covers the game (it is closed here when its time comes).
    bool HandleFullScreenAd();
    // True while a visit to the shop is under way (one a scene, when a category is affordable).
    bool VisitShop(newScripts::GameManager& gm);
    // True while the gallery visit is under way.
    bool VisitGallery(newScripts::GameManager& gm);
    // Every second level: opens the level popup, then presses a tile of the page on screen.
    // False when the random-level button should be taken.
    bool PickFromPopup(newScripts::GameManager& gm);
    // True while the privacy notice or the daily reward popup is up (each is handled here).
    bool HandlePrivacyNotice();
    bool HandleDailyReward(newScripts::GameManager& gm);

    Phase phase_ = Phase::Idle;
    double waitUntil_ = 0;
    std::uint64_t sceneLoads_ = 0;
    bool finishCounted_ = false;
    int levelsFinished_ = 0;
    // This victory screen: the coins before its reward, whether it is paid, and the videos
    // already asked for.
    int coinsBeforeReward_ = 0;
    bool rewardReported_ = false;
    bool askedOfferVideo_ = false;
    bool askedRewardVideo_ = false;
    // The full-screen ad on screen: since when, and the earliest time for the next tap.
    double adSeenSince_ = -1;
    double adTapAfter_ = 0;
    // This scene's shop visit: whether it has begun, its step, and when it began.
    bool shopVisited_ = false;
    int shopStep_ = 0;
    double shopSince_ = 0;
    double popupOpenedAt_ = -1;
    // The gallery visit's step: -1 before it, then one a step, 99 once done.
    int galleryStep_ = -1;
};
