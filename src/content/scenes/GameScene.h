// Scene 0, the game scene, as an editor would have saved it: the shoe stage under a perspective
// camera, the brush rig, the game view (colour panel, match panel, counters and buttons), the
// victory screen, the controller that ties them together and the analytics manager.
//
// The scene takes its shoe categories from a GameSceneContent, so tests can play the real scene
// with small levels of their own; the game uses the categories of its content tables.
#pragma once
#include <vector>

#include "menus/Categorie.h"

namespace engine {
class World;
}

struct GameSceneContent {
    // In the game's order (the shop's order); the first ones are owned from the start.
    std::vector<CategoriePtr> categories;
};

// The categories of the game's content, made once per run: each level a prefab of a generated
// shoe in its own colours, with its target picture when pictures can be drawn.
const GameSceneContent& DefaultGameContent();

// Builds the game scene into the current world (call inside a scene builder).
void BuildGameScene(const GameSceneContent& content);

// Registers scene 0 ("game") with the default content.
void RegisterGameScenes(engine::World& world);

// The colour asset of a palette colour (one per colour, shared by every level and button).
ColorInformationsPtr ColorAsset(selectColors color);
