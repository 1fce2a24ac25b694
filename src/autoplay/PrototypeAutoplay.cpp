/*
 * Drives a round as a state machine that runs once a frame. Update first takes a fresh View of the
 * scene through Look, then handles two events that cut across the phases, a new scene load and the
 * match panel opening, and only then lets the current phase act, provided the last pause has run
 * out. Each tap or lift sets the next pause through one shared deadline, waitUntil_. While
 * sweeping, SweepPoint turns the time since sweepStart_ into a pointer position, and holding_
 * remembers whether the pointer is down, so that each press is paired with a release.
 */
#include "autoplay/PrototypeAutoplay.h"

#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "prototypes/GameManager.h"
#include "prototypes/PrototypeRules.h"
#include "prototypes/sneakers/GameManager.h"

using namespace engine;

PrototypeAutoplay* PrototypeAutoplay::Launch(World& world) {
    world.MakeCurrent();
    auto* go = GameObject::Create("PrototypeAutoplay");
    DontDestroyOnLoad(go);
    return go->AddComponent<PrototypeAutoplay>();
}

void PrototypeAutoplay::Awake() { Wait(idleBeforeRound); }

// There is one deadline: a later call replaces the pause still running, it does not add to it.
void PrototypeAutoplay::Wait(float seconds) { waitUntil_ = Time::timeAsDouble() + seconds; }

bool PrototypeAutoplay::Waiting() const { return Time::timeAsDouble() < waitUntil_; }

void PrototypeAutoplay::Tap(const std::string& name, float wait) {
    EventSystem::TapByName(name);
    Wait(wait);
}

namespace {

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// Both controllers fit this template because they use the same member names; what they hold
// differently comes in as arguments. A widget that is missing leaves its field at the View's
// default.
template <typename Controller>
void Read(const Controller& gm, bool started, bool matchOpen, GameObject* shoe, auto& v) {
    v.found = true;
    v.doneShown = Shown(gm.doneBbutton);
    v.matchOpen = matchOpen;
    v.zoomed = started && gm.secondCamera && gm.endMarker &&
               glm::distance(gm.secondCamera->transform()->position(), gm.endMarker->position()) < 1e-3f;
    v.progress = gm.progressBar ? gm.progressBar->value() : 0.f;
    // The bar counts as stopped once it has reached the controller's maximum, and only while the
    // panel is open.
    v.matchStopped = matchOpen && gm.MatchPercentageProgressBar &&
                     gm.MatchPercentageProgressBar->value() >= gm.maxprogressBarValue;
    if (gm.levelCountText) v.level = gm.levelCountText->text();
    if (gm.MatchPercentageProgressBar)
        v.match = prototypes::MatchText(gm.MatchPercentageProgressBar->value());
    v.shoe = shoe;
}

} // namespace

// Built anew on each call, so no shoe pointer is kept across frames. found stays false when the
// object is absent or carries neither controller.
PrototypeAutoplay::View PrototypeAutoplay::Look() const {
    View v;
    GameObject* go = GameObject::Find("GameManager");
    if (!go) return v;
    if (const auto* five = go->GetComponent<GameManager>()) {
        Read(*five, GameManager::isGameStarted, GameManager::isMatchPanelActive,
             GameManager::spawnedObject.get(), v);
        v.startShown = Shown(five->tapToStartButton);
    } else if (const auto* two = go->GetComponent<Sneakers::GameManager>()) {
        Read(*two, true, two->matchPanelOpen(), two->spawnedObject.get(), v);
    }
    return v;
}

bool PrototypeAutoplay::SweepPoint(GameObject& shoe, float t, Vec2& out) const {
    // The two-pot round gives the upper rows to the first pot and the lower ones to the second.
    const int half = (rowsPerSweep + 1) / 2;
    // With 7 rows half is 4, so even sweeps take rows 0 to 3 and odd ones rows 3 to 6; the middle
    // row is painted by both pots.
    const int first = twoPot_ ? (sweeps_ % 2) * (rowsPerSweep - half) : 0;
    const int count = twoPot_ ? half : rowsPerSweep;
    // At 0.7 s a row, t = 1.5 gives step 2; a sweep of 7 rows ends at about 4.9 s, one of 4 rows
    // at 2.8 s.
    const int step = static_cast<int>(t / rowTime);
    if (step >= count) return false;
    const int row = first + step;
    const Camera* cam = Camera::main();
    const auto* collider = shoe.GetComponent<Collider>();
    // The caller cannot tell this from the end of a sweep and counts it as one, so maxSweeps
    // bounds this case too.
    if (!cam || !collider) return false;
    // The shoe's box on screen, from its eight corners; it grows as a camera comes closer.
    const Bounds b = collider->worldBounds();
    Vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                          (i & 4) ? b.max.z : b.min.z);
        const Vec3 s = cam->WorldToScreenPoint(corner);
        lo = glm::min(lo, Vec2(s));
        hi = glm::max(hi, Vec2(s));
    }
    // Serpentine rows, inset from the box's edges where the shoe's outline curves away.
    const float along = std::fmod(t, rowTime) / rowTime;
    // Odd steps run backwards, so the pointer starts a row on the side where it left the last one.
    const float x = (step % 2 == 0) ? along : 1.f - along;
    const float y = (static_cast<float>(row) + 0.5f) / static_cast<float>(rowsPerSweep);
    // Rows count down from hi.y: of 7, row 0 lies 14% of the height below it and row 6 lies 86%
    // below.
    out = {lo.x + (hi.x - lo.x) * (0.06f + 0.88f * x), hi.y - (hi.y - lo.y) * (0.08f + 0.84f * y)};
    return true;
}

void PrototypeAutoplay::Update() {
    auto& world = World::Current();
    const View v = Look();
    // sceneLoads_ starts at a value no real count has, so the first scene is taken as new too. The
    // count is stored only once a controller is found; until then each frame tries again.
    if (world.sceneLoadCount() != sceneLoads_) {
        if (!v.found) return;
        sceneLoads_ = world.sceneLoadCount();
        twoPot_ = GameObject::Find("GameManager")->GetComponent<Sneakers::GameManager>() != nullptr;
        phase_ = Phase::Idle;
        holding_ = false;
        sweeps_ = 0;
        Log::Line("Autoplay: round started (" + v.level + ")");
        Wait(idleBeforeRound);
    }
    if (!v.found) return;
    auto release = [&](Vec2 at) {
        if (holding_) world.input().PointerUp(at);
        holding_ = false;
    };
    const Vec2 mid(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);

    // Tested before the pause, so the panel's opening cuts short any wait or phase, and the
    // pointer is up before the next shoe is taken.
    if (v.matchOpen && phase_ != Phase::Match) {
        release(mid);
        phase_ = Phase::Match;
        Wait(matchShowTime);
    }
    if (Waiting()) return;
    switch (phase_) {
    case Phase::Idle:
        if (v.startShown) {
            Tap("TapToStartButton", pauseAfterTap);
            phase_ = Phase::WaitZoom;
            return;
        }
        // The two-pot round has no zoom to wait for before its first pot.
        phase_ = twoPot_ ? Phase::PickPot : Phase::WaitZoom;
        return;
    case Phase::WaitZoom:
        if (v.zoomed) phase_ = Phase::PickPot;
        return;
    case Phase::PickPot: {
        static const char* const fivePots[] = {"RedInkPot", "YellowInkPot", "BlueInkPot", "OrangeInkPot",
                                               "PurpleInkPot"};
        const char* pot =
            twoPot_ ? (sweeps_ % 2 == 0 ? "LeftInkPot" : "RightInkPot") : fivePots[Random::Range(0, 5)];
        Tap(pot, pauseAfterTap);
        phase_ = Phase::Sweeping;
        // Negative means the clock has not started. It starts on the first sweeping frame after
        // the pause; otherwise the 0.4 s after the tap would swallow over half of the first row.
        sweepStart_ = -1;
        return;
    }
    case Phase::Sweeping: {
        // The two-pot round uses both pots before it is done.
        if (v.doneShown && (!twoPot_ || sweeps_ >= 2)) {
            release(mid);
            phase_ = Phase::Done;
            return;
        }
        if (!v.shoe) return;
        if (sweepStart_ < 0) sweepStart_ = Time::timeAsDouble();
        Vec2 p;
        // The end of a sweep lifts the pointer, and the next sweep presses it again at its own
        // first point.
        if (!SweepPoint(*v.shoe, static_cast<float>(Time::timeAsDouble() - sweepStart_), p)) {
            release(mid);
            ++sweeps_;
            if (sweeps_ >= maxSweeps) {
                Log::Line("Autoplay: the brush cannot finish this shoe (progress " +
                          prototypes::NumberText(v.progress) + ")");
                Tap("ButtonRestart", idleBeforeRound);
                phase_ = Phase::Lifted;
                return;
            }
            // The two-pot round paints each sweep with the other pot.
            phase_ = twoPot_ ? Phase::PickPot : Phase::Sweeping;
            sweepStart_ = -1;
            Wait(pauseAfterTap);
            return;
        }
        if (holding_) {
            world.input().PointerMove(p);
        } else {
            world.input().PointerDown(p);
            holding_ = true;
        }
        return;
    }
    // Reached an update after the pointer was released, so the button's tap does not fall into a
    // held stroke.
    case Phase::Done:
        Log::Line("Autoplay: presses done (progress " + prototypes::NumberText(v.progress) + ")");
        Tap("DoneButton", pauseAfterTap);
        phase_ = Phase::Lifted;
        return;
    // Nothing to do here: the phase is left when the match panel opens or another scene is loaded,
    // both seen above the switch.
    case Phase::Lifted:
        return;
    case Phase::Match:
        if (!v.matchStopped) return;
        ++roundsFinished_;
        Log::Line("Autoplay: round finished (" + std::to_string(roundsFinished_) + ", " + v.match + ")");
        Tap("ButtonNextShoe", idleBeforeRound);
        phase_ = Phase::Lifted;
        return;
    }
}
