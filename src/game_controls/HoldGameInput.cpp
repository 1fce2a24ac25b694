#include "game_controls/HoldGameInput.h"

#include "core/GameManager.h"

using newScripts::GameManager;

// The controller's start-up (which may start the tutorial's level) runs before this: it was
// made earlier in the scene.
void HoldGameInput::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    held_ = gm;
    wasOnShop_ = gm->onShop;
    gm->onShop = true;
}

void HoldGameInput::OnDisable() {
    if (held_) held_->onShop = wasOnShop_;
    held_ = nullptr;
}
