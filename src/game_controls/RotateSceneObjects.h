// Swipe turning in fixed steps about the world vertical. Its own frame step is empty: whoever
// wants swipes runs RotateThings once a frame. The static enableRotation is the brush's say:
// the brush control clears it while the brush is over a surface, so a stroke never turns the
// shoe under it.
#pragma once
#include "platform/base/Math.h"
#include "platform/input/Input.h"
#include "platform/scene/MonoBehaviour.h"

class RotateSceneObjects : public engine::MonoBehaviour {
public:
    // Cleared before the first frame; nothing reads it.
    static bool autoRotateObjectsAtLevelClear;
    // Each step turns by keepRotateSpeed x 2.8 degrees.
    float keepRotateSpeed = 10;
    static bool enableRotation;

    void Start() override;
    // The swipe step: compares the moving touch with where it began, so every call while the
    // finger stays displaced turns by one more step.
    void RotateThings();
    void RotateLeft();
    void RotateRight();

private:
    engine::Touch touch;
    engine::Vec2 oldTouchPosition{0};
    engine::Vec2 NewTouchPosition{0};
};
