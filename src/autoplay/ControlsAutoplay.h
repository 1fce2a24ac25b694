// Plays the controls playground by itself (`--scene controls --autoplay`), round after round:
// drags the shoe, swipes it round, spins it (a step faster each round), drags the physics brush
// up and lets it slide back down, and takes a photo, through the ordinary input queue (one
// finger, which is also the primary pointer) and the playground's own buttons.
//
// Logs "Autoplay: dragged the shoe to (X, Y)", "Autoplay: swiped the shoe", "Autoplay: spun the
// shoe (speed S)", "Autoplay: let the brush go at (X, Y); it slid to (X, Y)" and "Autoplay: took
// a photo", positions in world units.
#pragma once
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/World.h"
#include "platform/schedule/Coroutine.h"

class ControlsAutoplay : public engine::MonoBehaviour {
public:
    // Adds the driver to the current world.
    static ControlsAutoplay* Launch(engine::World& world);

    void Start() override;
    void Update() override;

private:
    engine::Coroutine Play();
    // Starts a finger from `from` to `to` (screen pixels) over `seconds`, held there `holdAtEnd`
    // seconds, then lifted; Update moves it, one step a frame, and `Dragged` says when it is done.
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds, float holdAtEnd = 0);
    engine::WaitUntil Dragged() {
        return {[this] { return !dragging_; }};
    }

    bool dragging_ = false;
    engine::Vec2 from_{0}, to_{0};
    int steps_ = 1, step_ = 0;
    double liftAt_ = 0;
};
