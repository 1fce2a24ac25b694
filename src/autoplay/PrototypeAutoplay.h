// Plays the five-pot or the two-pot scene by itself (--autoplay with --scene five-pot or
// --scene two-pot), as a player would, through the ordinary input queue and the scenes' real
// buttons: taps the start button (five-pot), picks a pot, holds the pointer and sweeps it over
// the shoe row by row until the done button shows (the two-pot round lifts the finger halfway
// and switches to the other pot, which lets the camera fall back), presses done, watches the
// match bar count up, and takes the next shoe. Survives scene loads; one per run.
//
// Logs "Autoplay: round started (Level N)" when a shoe is placed, "Autoplay: presses done
// (progress P)" and "Autoplay: round finished (N, Match M%)" when the match bar has stopped.
#pragma once
#include <cstdint>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/World.h"

class PrototypeAutoplay : public engine::MonoBehaviour {
public:
    // Seconds of calm between steps, so a person watching can follow.
    float idleBeforeRound = 0.6f;
    float pauseAfterTap = 0.4f;
    float matchShowTime = 1.2f;
    // Seconds a sweep takes to cross the shoe once.
    float rowTime = 0.7f;
    int rowsPerSweep = 7;
    // Sweeps before the round is ended without the done button (a shoe the brush cannot cover).
    int maxSweeps = 6;

    static PrototypeAutoplay* Launch(engine::World& world);

    void Awake() override;
    void Update() override;

private:
    enum class Phase { Idle, WaitZoom, PickPot, Sweeping, Lifted, Done, Match };
    // The controller of the scene, as seen by the player: what is on screen.
    struct View {
        bool found = false;
        bool startShown = false;
        bool doneShown = false;
        bool matchOpen = false;
        bool matchStopped = false;
        bool zoomed = false;
        float progress = 0;
        std::string level, match;
        engine::GameObject* shoe = nullptr;
    };
    View Look() const;
    void Wait(float seconds);
    bool Waiting() const;
    void Tap(const std::string& name, float wait);
    // The sweep's pointer position at time t since its start; false once the sweep has ended.
    bool SweepPoint(engine::GameObject& shoe, float t, engine::Vec2& out) const;

    Phase phase_ = Phase::Idle;
    double waitUntil_ = 0;
    double sweepStart_ = 0;
    int sweeps_ = 0;
    bool holding_ = false;
    bool twoPot_ = false;
    std::uint64_t sceneLoads_ = ~std::uint64_t{0};
    int roundsFinished_ = 0;
};
