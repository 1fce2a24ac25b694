#include "game_controls/HoldGameInput.h"

#include "core/GameManager.h"

using newScripts::GameManager;

// The controller is made before every panel of the scene, so it is registered by now.
void HoldGameInput::OnEnable() {
    if (held_) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    held_ = gm;
    ++gm->inputHolds;
}

void HoldGameInput::OnDisable() {
    if (held_) --held_->inputHolds;
    held_ = nullptr;
}
