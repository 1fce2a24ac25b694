// The game's catalogue as game objects: a `Categorie` per category of the content tables and a
// level prefab per level, with the colour assets the parts and the colour buttons share.
//
// The scene takes its categories from a GameSceneContent, so tests can play the real scene
// with small levels of their own; they make those with the same LevelPrefab recipe, from a
// small shoe of their own, so a test level and a game level cannot differ in anything but the
// shoe.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/assembly/LazyPictures.h"
#include "content/shoes/ShoeGenerator.h"
#include "content/tables/Catalog.h"
#include "core/ColorInformations.h"
#include "menus/Categorie.h"
#include "platform/scene/Prefab.h"

struct GameSceneContent {
    // In the game's order (the shop's order); the first ones are owned from the start.
    std::vector<CategoriePtr> categories;
    // The categories' icons: drawn once the player first opens the shop, one a frame.
    std::vector<content::LazyPicturePtr> shopPictures;
};

// The categories and levels of the content tables, made once per run without generating a
// shoe: a level's shoe and target picture are made when its template or a copy is first built,
// a category's icons when the shop is first opened.
const GameSceneContent& DefaultGameContent();
// Drops what DefaultGameContent made (its drawn icons with it), so the next call makes it
// afresh; a reference taken before is no longer valid. Tests start each test with it.
void ForgetDefaultGameContent();

// The colour asset of a palette colour (one per colour, shared by every level and button).
ColorInformationsPtr ColorAsset(selectColors color);

// Where a level's shoe comes from, asked the first time the template or a copy is built.
using ShoeSource = std::function<const content::GeneratedShoe&()>;

// A level's prefab "Level_" + kind + ID: the live copy the player paints (one `Part` per part of
// the shoe, each with its colour asset, paintable, path and the primer-flick animator), its
// values, the display model (`shoes3D`) and the target picture, drawn the frame after a live
// copy is first placed. The game's levels use their kind's generated shoe. The template (read for
// the level's values) has the parts' objects, paintables and (empty) paths and nothing of the
// shoe: no mesh, paint texture or path points (content::BuildShoeOutline).
engine::PrefabPtr LevelPrefab(const content::LevelDef& def);
engine::PrefabPtr LevelPrefab(const content::LevelDef& def, const ShoeSource& shoe);
// The same with the names of the shoe's parts given apart, so that the level's template (which
// has the parts' names and nothing of the shoe) is built without the shoe. shoeReady, when given,
// tells whether the shoe would come without being made first (it may start making it): the level
// popup's tiles wait for it instead of making the shoe in a frame.
engine::PrefabPtr LevelPrefab(const content::LevelDef& def, const ShoeSource& shoe,
                              const std::function<std::vector<std::string>()>& partNames,
                              const std::function<bool()>& shoeReady = {});
