/*
 * Replays the raw events queued since the last frame, in arrival order, into the pointer, touch
 * and key readings of the new one. BeginFrame first drops what lasts a single frame (button and
 * key edges, touch movement, finished touches), then lets the events update the state that carries
 * over, with TouchEvent folding finger events into one entry per finger. The static Input and
 * Screen calls forward to the state of whichever world is current.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace engine {

// Movement adds up over the frame's events: a finger at (10, 10) that moves to (15, 10) and then
// (15, 18) reads a delta of (5, 8).
void InputState::TouchEvent(int id, Vec2 p, TouchPhase phase) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (phase == TouchPhase::Began) {
        if (it == touches_.end()) {
            touches_.push_back({id, p, Vec2(0), TouchPhase::Began});
        } else {
            // A second Began for a listed finger reuses its entry, so finger ids stay unique in
            // touches_.
            it->deltaPosition += p - it->position;
            it->position = p;
            it->phase = TouchPhase::Began;
        }
        return;
    }
    // A move or an end for a finger that never began is ignored.
    if (it == touches_.end()) return;
    it->deltaPosition += p - it->position;
    it->position = p;
    if (phase == TouchPhase::Moved) {
        // Began outlasts a move in the same frame; otherwise a reader polling once a frame would
        // miss the start.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        it->phase = phase;
    }
}

void InputState::BeginFrame() {
    // Touches that ended last frame are gone; the rest start the frame stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    // Only the edges are reset; held_ must survive, since it decides below whether a press or
    // release is a real change.
    for (int b = 0; b < 3; ++b)
        down_[b] = up_[b] = false;
    keysDown_.clear();
    const Vec2 before = mouse_;

    for (const auto& e : queued_) {
        switch (e.kind) {
        case InputEvent::Kind::MouseDown:
            if (Valid(e.button)) {
                // An edge needs a change of held_, so a repeated press gives no second down. Press
                // and release within one frame leave both edges set and held_ false.
                if (!held_[e.button]) down_[e.button] = true;
                held_[e.button] = true;
            }
            mouse_ = e.position;
            if (mouseDrivesTouch && e.button == 0) TouchEvent(0, e.position, TouchPhase::Began);
            break;
        case InputEvent::Kind::MouseMove:
            mouse_ = e.position;
            // Hovering makes no touch: the move counts only while button 0 is held.
            if (mouseDrivesTouch && held_[0]) TouchEvent(0, e.position, TouchPhase::Moved);
            break;
        case InputEvent::Kind::MouseUp:
            if (Valid(e.button)) {
                if (held_[e.button]) up_[e.button] = true;
                held_[e.button] = false;
            }
            mouse_ = e.position;
            if (mouseDrivesTouch && e.button == 0) TouchEvent(0, e.position, TouchPhase::Ended);
            break;
        case InputEvent::Kind::TouchDown:
            TouchEvent(e.fingerId, e.position, TouchPhase::Began);
            if (e.fingerId == 0) { // the first finger is also the primary pointer
                if (!held_[0]) down_[0] = true;
                held_[0] = true;
                mouse_ = e.position;
            }
            break;
        case InputEvent::Kind::TouchMove:
            TouchEvent(e.fingerId, e.position, TouchPhase::Moved);
            if (e.fingerId == 0) mouse_ = e.position;
            break;
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            TouchEvent(e.fingerId, e.position,
                       e.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled);
            if (e.fingerId == 0) {
                // A cancelled finger releases the primary button just as a lifted one does.
                if (held_[0]) up_[0] = true;
                held_[0] = false;
                mouse_ = e.position;
            }
            break;
        case InputEvent::Kind::KeyDown:
            // Repeated KeyDown events for a key still held are dropped, so GetKeyDown is true only
            // in the frame of the first.
            if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end()) {
                keysHeld_.push_back(e.key);
                keysDown_.push_back(e.key);
            }
            break;
        case InputEvent::Kind::KeyUp:
            std::erase(keysHeld_, e.key);
            break;
        }
    }
    queued_.clear();
    // Net movement over the frame: from x 100 to 130 and back to 120 gives 20.
    mouseDelta_ = mouse_ - before;
}

// With the default 10 pixels per unit, 25 pixels read as 2.5; an unknown axis name reads 0.
float InputState::GetAxis(const std::string& name) const {
    if (name == "Mouse X") return mouseDelta_.x / mouseAxisPixelsPerUnit;
    if (name == "Mouse Y") return mouseDelta_.y / mouseAxisPixelsPerUnit;
    return 0.f;
}

bool InputState::GetKeyDown(const KeyName& k) const {
    return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
}
bool InputState::GetKey(const KeyName& k) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), k) != keysHeld_.end();
}

namespace {
InputState& S() { return World::Current().input(); }
} // namespace

bool Input::GetMouseButtonDown(int b) { return S().GetMouseButtonDown(b); }
bool Input::GetMouseButton(int b) { return S().GetMouseButton(b); }
bool Input::GetMouseButtonUp(int b) { return S().GetMouseButtonUp(b); }
Vec3 Input::mousePosition() { return S().mousePosition(); }
int Input::touchCount() { return S().touchCount(); }
Touch Input::GetTouch(int i) { return S().GetTouch(i); }
float Input::GetAxis(const std::string& name) { return S().GetAxis(name); }
bool Input::GetKeyDown(const KeyName& k) { return S().GetKeyDown(k); }
bool Input::GetKey(const KeyName& k) { return S().GetKey(k); }
int Screen::width() { return S().screenWidth(); }
int Screen::height() { return S().screenHeight(); }
Rect Screen::safeArea() { return S().safeArea(); }
void Screen::SetSafeAreaInsets(int top, int bottom, int left, int right) {
    World::Current().input().SetSafeAreaInsets(top, bottom, left, right);
}

// On a 540 x 960 screen, insets of 100 at the top and 50 at the bottom give {0, 50, 540, 810}.
Rect InputState::safeArea() const {
    const auto w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
    const auto [top, bottom, left, right] = safeInsets_;
    const float x = std::clamp(static_cast<float>(left), 0.f, std::max(0.f, w - 1));
    const float y = std::clamp(static_cast<float>(bottom), 0.f, std::max(0.f, h - 1));
    // The far edge stays at least a pixel past the near one: a left inset of 600 on a width of 540
    // gives x 539 and x1 540. The inner max keeps the upper bound from falling below the lower,
    // which std::clamp requires.
    const float x1 = std::clamp(w - static_cast<float>(right), x + 1, std::max(x + 1, w));
    const float y1 = std::clamp(h - static_cast<float>(top), y + 1, std::max(y + 1, h));
    return {x, y, x1 - x, y1 - y};
}

} // namespace engine
