// Scene 0, the game scene, as an editor would have saved it: the stage, the brush rig, the game
// view (top bar, match panel, side buttons, colour panel), the victory screen and the new-shoe
// popup, each built by its own file (Screens.h), with the controller they fill and the
// analytics manager.
#pragma once
#include "scenes/GameContent.h"

namespace engine {
class World;
}

// Builds the game scene with these categories into the current world (call inside a scene
// builder).
void BuildGameScene(const GameSceneContent& content);

// Registers scene 0 ("game") with the default content.
void RegisterGameScenes(engine::World& world);
