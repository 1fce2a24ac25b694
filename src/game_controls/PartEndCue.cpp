/*
 * Starts the end-of-part cue and runs its two animations, the flash on the part's material and the
 * tick on the canvas. LateUpdate advances both before it looks for a new cue, so they keep running
 * after the game moves on to another part. Each has its own clock, and a negative time means idle.
 */
#include "game_controls/PartEndCue.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Levels.h"
#include "platform/haptics/Haptics.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/path/BezierPath.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void PartEndCue::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    RunFlash(dt);
    RunTick(dt);
    auto* gm = newScripts::GameManager::Instance();
    // The last part's tick must not linger over the victory screen.
    if (gm && gm->isLevelCompleted && tickTime_ >= 0) {
        if (tick) tick->gameObject()->SetActive(false);
        tickTime_ = -1;
    }
    if (!gm || !gm->currentLevel || gm->isLevelCompleted || !gm->currentPath) return;
    const auto index = static_cast<std::size_t>(gm->currentColor);
    if (index >= gm->currentLevel->part.size()) return;
    const Part& part = gm->currentLevel->part[index];
    if (part.isFinish || part.currentPositionInPath < gm->currentPath->length()) return;
    if (cuedLevel_ == gm->currentLevel && cuedPart_ == gm->currentColor) return;
    // Remembered before Cue runs, so a cue that can show no tick still counts and the haptic does
    // not repeat every frame.
    cuedLevel_ = gm->currentLevel;
    cuedPart_ = gm->currentColor;
    Cue(*gm);
}

void PartEndCue::Cue(newScripts::GameManager& gm) {
    engine::Haptics::Light();
    const Part& part = gm.currentLevel->part[static_cast<std::size_t>(gm.currentColor)];
    auto* renderer = part.PartColor ? part.PartColor->GetComponent<engine::MeshRenderer>() : nullptr;
    // A flash still running on another part ends first, at that part's own colour.
    if (flashed_) flashed_->SetColor(flashBase_);
    flashed_ = renderer ? renderer->sharedMaterial() : nullptr;
    if (flashed_) {
        flashBase_ = flashed_->color();
        flashTime_ = 0;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!tick || !gm.brush || !cam) return;
    const engine::Vec3 at = cam->WorldToScreenPoint(gm.brush->position());
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    tick->SetPosition({at.x, at.y + tickRise * scale, 0});
    tick->SetLocalScale(engine::Vec3(0.3f));
    tick->gameObject()->SetActive(true);
    // A tween left from an earlier tick would fight the new one over the scale.
    engine::Tween::Kill(engine::Ref<engine::Object>(tick.get()));
    engine::Tween::Scale(tick.get(), 1.f, 0.22f).SetEase(engine::Ease::OutBack);
    if (tickGroup) tickGroup->SetAlpha(1);
    tickTime_ = 0;
}

void PartEndCue::RunFlash(float dt) {
    if (flashTime_ < 0 || !flashed_) return;
    flashTime_ += dt;
    if (flashTime_ >= flashSeconds) {
        flashed_->SetColor(flashBase_);
        flashed_ = nullptr;
        flashTime_ = -1;
        return;
    }
    // Up quickly, down slowly: a flash, not a blink.
    const float t = flashTime_ / flashSeconds;
    // The peak is at a quarter of the time: with 0.35 s, k is 1 at 0.0875 s and back to 0.5 at t =
    // 0.625, where the tint goes 0.3 of the way.
    const float k = t < 0.25f ? t / 0.25f : 1.f - (t - 0.25f) / 0.75f;
    flashed_->SetColor(engine::Color::Lerp(flashBase_, flashColor, flashStrength * k));
}

void PartEndCue::RunTick(float dt) {
    if (tickTime_ < 0 || !tick) return;
    tickTime_ += dt;
    // For 0.8 s the fade starts at about 0.53 s and alpha is 0.5 at about 0.67 s.
    const float fadeFrom = tickSeconds * 2.f / 3.f;
    if (tickGroup && tickTime_ > fadeFrom)
        tickGroup->SetAlpha(1.f - (tickTime_ - fadeFrom) / (tickSeconds - fadeFrom));
    if (tickTime_ >= tickSeconds) {
        tick->gameObject()->SetActive(false);
        tickTime_ = -1;
    }
}
