// Plays the game by itself (--autoplay), for demos and soak runs: picks a level with the
// random-level button, paints each part as a player would (press, hold until the brush has
// run the whole path, release), lets the victory screen show, takes the reward and goes on
// with the next level. Input goes through the ordinary input queue and the real buttons, so
// what it exercises is what a player exercises. Survives scene loads; one per run.
#pragma once
#include <cstdint>

#include "platform/scene/World.h"

class GameAutoplay : public engine::MonoBehaviour {
  public:
    // Seconds of calm between steps, so a person watching can follow.
    float idleBeforeLevel = 0.6f;
    float pauseBetweenParts = 0.25f;
    float victoryShowTime = 2.5f;

    // Levels finished since the run began.
    int levelsFinished() const { return levelsFinished_; }

    // Adds the driver to the current world (on an object that survives scene loads).
    static GameAutoplay* Launch(engine::World& world);

    void Awake() override;
    void Update() override;

  private:
    enum class Phase { Idle, Holding, BetweenParts, Victory };
    void Wait(float seconds);

    Phase phase_ = Phase::Idle;
    double waitUntil_ = 0;
    std::uint64_t sceneLoads_ = 0;
    bool finishCounted_ = false;
    int levelsFinished_ = 0;
};
