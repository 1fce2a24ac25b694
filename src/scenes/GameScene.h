// Scene 0, the game scene, as an editor would have saved it: the shoe stage under a perspective
// camera, the brush rig, the game view (colour panel, match panel, counters and buttons), the
// victory screen, the controller that ties them together and the analytics manager.
//
// The scene takes its shoe categories from a GameSceneContent, so tests can play the real scene
// with small levels of their own; the game uses the categories of its content tables.
#pragma once
#include <memory>
#include <vector>

#include "menus/Categorie.h"

namespace engine {
class World;
}

// A sprite that is drawn only when first shown (see GameScene.cpp).
struct LazyPicture;
using LazyPicturePtr = std::shared_ptr<LazyPicture>;

struct GameSceneContent {
    // In the game's order (the shop's order); the first ones are owned from the start.
    std::vector<CategoriePtr> categories;
    // The categories' icons: drawn once the player first opens the shop, one a frame.
    std::vector<LazyPicturePtr> shopPictures;
};

// The categories and levels of the content tables, made once per run without generating a
// shoe: a level's shoe and target picture are made when its template or a copy is first built,
// a category's icons when the shop is first opened.
const GameSceneContent& DefaultGameContent();

// Builds the game scene into the current world (call inside a scene builder).
void BuildGameScene(const GameSceneContent& content);

// Registers scene 0 ("game") with the default content.
void RegisterGameScenes(engine::World& world);

// The colour asset of a palette colour (one per colour, shared by every level and button).
ColorInformationsPtr ColorAsset(selectColors color);
