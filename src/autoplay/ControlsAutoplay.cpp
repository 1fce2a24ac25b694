/*
 * Plays drags as queued touch events, with a coroutine choosing the gestures and the per-frame
 * update carrying them out. Play picks a start and an end, calls Drag and waits on Dragged, while
 * Update sends one move a frame and at last the lift, which clears `dragging_` and lets Play go
 * on. The path, the step count and the lift time are fields that hold a single gesture, so each
 * drag must be awaited before the next begins.
 */
#include "autoplay/ControlsAutoplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game_controls/MoveObject.h"
#include "platform/base/Check.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/log/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "scene_controls/RotateObject.h"
#include "scenes/ControlsPlayground.h"

using namespace engine;

namespace {

void Finger(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.fingerId = 0;
    e.position = at;
    World::Current().input().Queue(e);
}

// Gives (0, 0) when there is no main camera; the depth of the projected point is dropped.
Vec2 OnScreen(Vec3 world) {
    Camera* cam = Camera::main();
    const Vec3 p = cam ? cam->WorldToScreenPoint(world) : Vec3(0);
    return {p.x, p.y};
}

std::string Where(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

ControlsPlayground* Playground() {
    GameObject* go = GameObject::Find("ControlsCanvas");
    return go ? go->GetComponent<ControlsPlayground>() : nullptr;
}

} // namespace

ControlsAutoplay* ControlsAutoplay::Launch(World& world) {
    world.MakeCurrent();
    return GameObject::Create("ControlsAutoplay")->AddComponent<ControlsAutoplay>();
}

void ControlsAutoplay::Start() { StartCoroutine(Play()); }

// The length is counted in frames at 60 a second: 0.4 s makes 24 steps, which take 0.8 s at 30
// frames a second. The minimum of one step keeps Update from dividing by zero.
void ControlsAutoplay::Drag(Vec2 from, Vec2 to, float seconds, float holdAtEnd) {
    from_ = from;
    to_ = to;
    steps_ = std::max(1, static_cast<int>(seconds * 60));
    step_ = 0;
    liftAt_ = holdAtEnd; // seconds after the last step, until it is taken
    dragging_ = true;
    Finger(InputEvent::Kind::TouchDown, from);
}

void ControlsAutoplay::Update() {
    if (!dragging_) return;
    if (step_ < steps_) {
        ++step_;
        Finger(InputEvent::Kind::TouchMove,
               from_ + (to_ - from_) * (static_cast<float>(step_) / static_cast<float>(steps_)));
        // Until here `liftAt_` is a duration; adding the clock makes it a moment. A hold of 0.4 s
        // reached at 10.0 lifts at 10.4, and with no hold the lift still waits for the next
        // Update.
        if (step_ == steps_) liftAt_ += Time::timeAsDouble();
        return;
    }
    if (Time::timeAsDouble() < liftAt_) return;
    Finger(InputEvent::Kind::TouchUp, to_);
    dragging_ = false;
}

Coroutine ControlsAutoplay::Play() {
    co_await WaitForSeconds{0.5f};
    for (;;) {
        ControlsPlayground* playground = Playground();
        if (!SM_CHECK_SAY(playground && playground->drag && playground->brush,
                          "Autoplay: no controls playground to play"))
            co_return;
        const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        const Vec2 middle = screen * 0.5f;

        EventSystem::TapByName("ControlsDrag");
        co_await WaitForSeconds{0.4f};
        // Held as a Ref because the shoe may be destroyed during the drag; the test after the wait
        // then ends the play.
        const Ref<MoveObject> shoe = playground->drag;
        const Vec3 at = shoe->transform()->position();
        // Keeps the shoe's own z, so start and end are projected from the same depth.
        const Vec3 to{Random::Range(-0.7f, 0.7f), Random::Range(-0.4f, 1.4f), at.z};
        Drag(OnScreen(at), OnScreen(to), 1.f);
        co_await Dragged();
        if (!shoe) co_return;
        Log::Line("Autoplay: dragged the shoe to " + Where(shoe->transform()->position()));
        co_await WaitForSeconds{0.5f};

        EventSystem::TapByName("ControlsSwipe");
        co_await WaitForSeconds{0.4f};
        Drag(middle, middle + Vec2(-0.15f * screen.x, 0), 0.4f, 0.4f);
        co_await Dragged();
        Log::Line("Autoplay: swiped the shoe");
        co_await WaitForSeconds{0.5f};

        EventSystem::TapByName("ControlsSpin");
        co_await WaitForSeconds{0.4f};
        EventSystem::TapByName("ControlsFaster");
        co_await WaitForSeconds{0.3f};
        Drag(middle, middle + Vec2(0.3f * screen.x, 0), 1.2f, 0.6f);
        co_await Dragged();
        // The check at the top of the round covers `drag` and `brush` but not `spin`, so it is
        // tested here.
        if (playground->spin)
            Log::Line("Autoplay: spun the shoe (speed " +
                      std::to_string(static_cast<int>(playground->spin->rotationSpeed)) + ")");
        co_await WaitForSeconds{0.5f};

        EventSystem::TapByName("ControlsBrush");
        co_await WaitForSeconds{0.4f};
        const Ref<Rigidbody> brush = playground->brush;
        const Vec3 from = brush->transform()->position();
        const Vec3 up{Random::Range(-1.4f, 1.4f), Random::Range(-0.2f, 0.6f), 0};
        Drag(OnScreen(from), OnScreen(up), 1.f);
        co_await Dragged();
        if (!brush) co_return;
        // Read once the lift is queued, before the two seconds of sliding, so the log can compare
        // both places.
        const Vec3 letGo = brush->transform()->position();
        co_await WaitForSeconds{2.f};
        if (!brush) co_return;
        Log::Line("Autoplay: let the brush go at " + Where(letGo) + "; it slid to " +
                  Where(brush->transform()->position()));

        EventSystem::TapByName("ControlsSnap");
        co_await NextFrame{};
        Log::Line("Autoplay: took a photo");
        co_await WaitForSeconds{1.f};
    }
}
