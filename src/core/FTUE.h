// The first-time tutorial's overlay: the hints that teach the game's one gesture (press, hold
// while the brush runs, release at the end of the path). The painting input switches the hints;
// the controller's PlayFTUE sets the game view up for it. The overlay removes itself at
// creation once a level has ever been finished ("HasFinishFTUE" is 1), and the first finish
// destroys it.
//
// The three hint animations loop for as long as the overlay exists, whichever hint shows: their
// tweens are bound to the hints' transforms and end with them.
#pragma once
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Object.h"

namespace engine {
class CanvasGroup;
}

class FTUE : public engine::MonoBehaviour {
public:
    // The hand that mimics a press, the press marker under it, and the hold and release hints.
    engine::Ref<engine::CanvasGroup> hand;
    engine::Ref<engine::CanvasGroup> press;
    engine::Ref<engine::CanvasGroup> hold;
    engine::Ref<engine::CanvasGroup> release;

    void Awake() override;

    // Show one hint and hide the others.
    void ActiveHand();
    void ActiveHold();
    void ActiveRelease();
    // A 2.3 s cycle: the press marker swells and returns while the hand presses down and lifts.
    void PlayHandMovement();
    // A 1.6 s pulse of the hold (release) hint, repeated.
    void PlayHold();
    void PlayRelease();

private:
    void ShowHint(float handAlpha, float holdAlpha, float releaseAlpha);
    void Pulse(const engine::Ref<engine::CanvasGroup>& hint, void (FTUE::*again)());
};
