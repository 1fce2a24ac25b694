// Keeps its rect on the screen's safe area (Screen::safeArea): put on a rect whose parent fills
// the screen (a canvas's root), whatever is laid out inside it stays clear of a phone's notch,
// rounded corners and home indicator, while backdrops beside it still cover the whole screen.
// It follows the screen's size and insets every frame, and fits at once when it wakes.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {

class SafeAreaFitter : public MonoBehaviour {
public:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();

private:
    Rect fitted_{-1, -1, -1, -1};
    int width_ = 0, height_ = 0;
};

} // namespace engine
