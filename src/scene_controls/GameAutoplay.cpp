#include "scene_controls/GameAutoplay.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

using newScripts::GameManager;

GameAutoplay* GameAutoplay::Launch(engine::World& world) {
    world.MakeCurrent();
    auto* go = engine::GameObject::Create("Autoplay");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<GameAutoplay>();
}

void GameAutoplay::Awake() {
    Wait(idleBeforeLevel);
}

void GameAutoplay::Wait(float seconds) {
    waitUntil_ = engine::Time::timeAsDouble() + seconds;
}

void GameAutoplay::Update() {
    auto& world = engine::World::Current();
    if (world.sceneLoadCount() != sceneLoads_) {
        // A fresh game scene: whatever was under way belonged to the old one.
        sceneLoads_ = world.sceneLoadCount();
        phase_ = Phase::Idle;
        finishCounted_ = false;
        Wait(idleBeforeLevel);
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const bool waiting = engine::Time::timeAsDouble() < waitUntil_;
    const engine::Vec2 point(static_cast<float>(engine::Screen::width()) * 0.5f,
                             static_cast<float>(engine::Screen::height()) * 0.5f);

    if (gm->isLevelCompleted) {
        if (phase_ == Phase::Holding) world.input().PointerUp(point);
        if (!finishCounted_) {
            finishCounted_ = true;
            ++levelsFinished_;
            engine::Log::Line("Autoplay: level finished (" + std::to_string(levelsFinished_) + ")");
            phase_ = Phase::Victory;
            Wait(victoryShowTime);
            return;
        }
        if (waiting || phase_ != Phase::Victory) return;
        phase_ = Phase::Idle;
        // The reward button once it pays out; until then the next level comes straight away.
        if (gm->ButtonRewardSimple && gm->ButtonRewardSimple->IsInteractable() &&
            gm->ButtonRewardSimple->onClick.ListenerCount() > 0)
            gm->ButtonRewardSimple->Press();
        else
            gm->LoadNextLevel();
        Wait(victoryShowTime);
        return;
    }

    if (!gm->currentLevel || gm->onShop) {
        if (waiting) return;
        if (gm->buttonPlayRandomLevel) gm->buttonPlayRandomLevel->Press();
        phase_ = Phase::BetweenParts;
        Wait(pauseBetweenParts);
        return;
    }

    auto& parts = gm->currentLevel->part;
    const auto index = static_cast<std::size_t>(gm->currentColor);
    if (index >= parts.size() || !gm->currentPath) return;
    const Part& part = parts[index];
    switch (phase_) {
    case Phase::Idle:
    case Phase::Victory:
    case Phase::BetweenParts:
        if (waiting) return;
        world.input().PointerDown(point);
        phase_ = Phase::Holding;
        return;
    case Phase::Holding:
        if (part.currentPositionInPath < gm->currentPath->length()) return;
        world.input().PointerUp(point);
        phase_ = Phase::BetweenParts;
        Wait(pauseBetweenParts);
        return;
    }
}
