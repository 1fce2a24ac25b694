// Showing off a shoe: the pop-in preview that the new-shoe popup, the shop's buy panel and the
// daily big prize give a category's showcase shoe, its spin and its exit. The popups keep their
// own fields (`metaShoes`, `shoes3D`, `bigPriceShoes`, their spawn points and speeds) and call
// these from their own steps; their `RecursiveChangeMaterial` / `RecursiveChangeLayer` dress
// the copy (the lock material, the layer only the popup's camera draws).
#pragma once
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace ShoeShowcase {

// A copy of `model` grown from nothing at `spawnPoint`: parented there keeping its rotation in
// the world, at local position zero, its scale tweened from 0 to 1 over `growSeconds` (ease
// out-back). None when there is no model or no spawn point.
engine::GameObject* PopIn(const engine::PrefabPtr& model, engine::Transform* spawnPoint, float growSeconds);

// One frame of the spin: the shoe about its own up axis at `degreesPerSecond` of game time.
void Spin(engine::GameObject* shoe, float degreesPerSecond);
// One frame of the rays behind it: about their own -z at `degreesPerSecond`.
void SpinRays(engine::Transform* rays, float degreesPerSecond);

// Shrinks the copy away over `seconds` (ease in-back) and destroys it just after.
void PopOut(engine::GameObject* shoe, float seconds);

// `material` on the renderer of `obj`, of each of its children and of each of theirs (a shoe's
// display copy is a root with its parts as children); deeper descendants are left alone.
void ChangeMaterial(engine::GameObject* obj, const engine::MaterialPtr& material);

} // namespace ShoeShowcase
