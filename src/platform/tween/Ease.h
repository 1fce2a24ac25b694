// Easing functions for tweens (Robert Penner's equations) and the loop kinds.
//
// The factor t is clamped to 0..1 before it is eased; the back eases may leave 0..1 on purpose
// (that overshoot is the pop of the popups). Every ease gives exactly 0 at t = 0 and exactly 1
// at t = 1, so a finished tween lands on its end value.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutBack };

// Restart jumps back to the start value at each new loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

// The overshoot of the back eases.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

} // namespace engine
