// This frame's pointer, touch and key readings.
//
// Backends and tests queue raw events (InputState::Queue); the world turns them into the
// readings of the next frame at its start. Screen positions are pixels with the origin at the
// bottom left. On the desktop the mouse also drives touch 0 (as on the big mobile engines).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// Keys by name: "escape", "space", "return", "a".."z", "0".."9", "left", "right", "up", "down".
using KeyName = std::string;

struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp
    };
    Kind kind = Kind::MouseMove;
    Vec2 position{0};
    int button = 0;   // mouse button (0 = left)
    int fingerId = 0; // touches
    KeyName key;
};

class InputState {
public:
    void Queue(const InputEvent& e) { queued_.push_back(e); }
    // Convenience for tests and scripts: the primary pointer.
    void PointerDown(Vec2 p) { Queue(Pointer(InputEvent::Kind::MouseDown, p)); }
    void PointerMove(Vec2 p) { Queue(Pointer(InputEvent::Kind::MouseMove, p)); }
    void PointerUp(Vec2 p) { Queue(Pointer(InputEvent::Kind::MouseUp, p)); }
    void KeyDown(const KeyName& k) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = k;
        Queue(e);
    }
    static InputEvent Pointer(InputEvent::Kind kind, Vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        return e;
    }

    // Applies the queued events: called by the world at the start of each frame.
    void BeginFrame();
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    // The bands along the screen's edges that a phone's notch, rounded corners or home
    // indicator cover, in pixels; the platform sets them (or --safe-area).
    void SetSafeAreaInsets(int top, int bottom, int left, int right) {
        safeInsets_ = {top, bottom, left, right};
    }
    // The part of the screen clear of those bands, in pixels with the origin at the bottom left;
    // the whole screen when none is set, and never less than a pixel each way.
    Rect safeArea() const;
    bool mouseDrivesTouch = true;
    // Pixels of horizontal pointer movement per unit of the "Mouse X" axis.
    float mouseAxisPixelsPerUnit = 10.f;

    // Readings
    bool GetMouseButtonDown(int b) const { return Valid(b) && down_[b]; }
    bool GetMouseButton(int b) const { return Valid(b) && held_[b]; }
    bool GetMouseButtonUp(int b) const { return Valid(b) && up_[b]; }
    Vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int i) const { return (i >= 0 && i < touchCount()) ? touches_[i] : Touch{}; }
    const std::vector<Touch>& touches() const { return touches_; }
    float GetAxis(const std::string& name) const;
    bool GetKeyDown(const KeyName& k) const;
    bool GetKey(const KeyName& k) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    static bool Valid(int b) { return b >= 0 && b < 3; }
    void TouchEvent(int id, Vec2 p, TouchPhase phase);

    std::vector<InputEvent> queued_;
    bool down_[3]{}, held_[3]{}, up_[3]{};
    Vec2 mouse_{0}, mouseDelta_{0};
    std::vector<Touch> touches_;
    std::vector<KeyName> keysDown_, keysHeld_;
    int screenWidth_ = 540, screenHeight_ = 960;
    std::array<int, 4> safeInsets_{}; // top, bottom, left, right
};

// Static access to the current world's readings, as game code expects.
class Input {
public:
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButton(int b);
    static bool GetMouseButtonUp(int b);
    static Vec3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int i);
    static float GetAxis(const std::string& name);
    static bool GetKeyDown(const KeyName& k);
    static bool GetKey(const KeyName& k);
};

class Screen {
public:
    static int width();
    static int height();
    // The part of the current world's screen that nothing of the phone covers, in pixels (origin
    // at the bottom left), as the big engines' Screen.safeArea.
    static Rect safeArea();
    // Sets the covered bands in pixels: the platform's backend calls it (the window's insets, the
    // page's env(safe-area-inset-*)), as does the app for --safe-area.
    static void SetSafeAreaInsets(int top, int bottom, int left, int right);
};

} // namespace engine
