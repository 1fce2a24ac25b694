/*
 * Shows hints by canvas alpha alone and keeps them moving by letting the end of each tween round
 * start the next. Awake starts all three loops together, so switching hints never restarts a
 * tween.
 */
#include "core/FTUE.h"

#include "platform/scene/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

void FTUE::Awake() {
    if (engine::PlayerPrefs::GetInt("HasFinishFTUE", 0) == 1) {
        engine::Destroy(gameObject());
        // Destroy does not leave the method; without this return the loops would still be started.
        return;
    }
    ActiveHand();
    PlayHandMovement();
    PlayHold();
    PlayRelease();
}

void FTUE::ShowHint(float handAlpha, float holdAlpha, float releaseAlpha) {
    if (hand) hand->SetAlpha(handAlpha);
    if (press) press->SetAlpha(handAlpha);
    if (hold) hold->SetAlpha(holdAlpha);
    if (release) release->SetAlpha(releaseAlpha);
}

void FTUE::ActiveHand() { ShowHint(1, 0, 0); }
void FTUE::ActiveHold() { ShowHint(0, 1, 0); }
void FTUE::ActiveRelease() { ShowHint(0, 0, 1); }

// The hand takes 0.3 + 0.5 s down and 1 + 0.5 s up, 2.3 s in all; the marker's two 1 s loops end
// at 2 s, before the next round scales it again.
void FTUE::PlayHandMovement() {
    if (press) engine::Tween::Scale(press->transform(), 1.3f, 1.f).SetLoops(2, engine::LoopType::Yoyo);
    if (!hand) return;
    const engine::Ref<FTUE> self(this);
    engine::Transform* h = hand->transform();
    engine::Tween::Scale(h, 0.7f, 0.5f)
        .SetDelay(0.3f)
        .OnComplete([self, h = engine::Ref<engine::Transform>(h)] {
            if (!self || !h) return;
            engine::Tween::Scale(h.get(), 1.f, 0.5f).SetDelay(1.f).OnComplete([self] {
                if (self) self->PlayHandMovement();
            });
        });
}

void FTUE::Pulse(const engine::Ref<engine::CanvasGroup>& hint, void (FTUE::*again)()) {
    if (!hint) return;
    const engine::Ref<FTUE> self(this);
    engine::Tween::Scale(hint->transform(), 1.3f, 0.8f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([self, again] {
            if (self) (self.get()->*again)();
        });
}

void FTUE::PlayHold() { Pulse(hold, &FTUE::PlayHold); }
void FTUE::PlayRelease() { Pulse(release, &FTUE::PlayRelease); }
