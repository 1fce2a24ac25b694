// The stage a popup shows off a shoe on (the new-shoe popup, the shop's buy panel, the daily big
// prize): a rounded panel that clips what it holds, a warm glow, rays behind the shoe (the
// popup's `Radial`, which it spins) and the spawn point the shoe pops in at
// (scene_controls/ShoeShowcase); and the overlay camera that draws the shoe's layer over the
// game canvas, lined up with it. One look for the three, each popup giving its sizes.
#pragma once
#include <string>

#include "content/tables/UiColors.h"
#include "platform/base/Color.h"
#include "platform/base/Math.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace scenes {

// What differs between the stages; the defaults are the new-shoe popup's (warm glow, gold rays,
// a generated shoe of about 2 units filling two thirds of the stage's width).
struct ShowcaseStageLook {
    std::string spawnName;
    engine::Vec2 size;     // the stage's, anchored at the top centre of its card
    engine::Vec2 position; // from that anchor
    float glowSize = 760;
    engine::Color glowCentre{1.f, 0.97f, 0.85f, 1.f};
    engine::Color rays = content::ui_colors::WithAlpha(content::ui_colors::kGold, 0.55f);
    float spawnY = -110;   // the spawn point from the stage's centre (negative: lower)
    float shoeScale = 300; // canvas units per shoe unit
};

struct ShowcaseStage {
    engine::RectTransform* stage = nullptr;
    engine::RectTransform* rays = nullptr;
    engine::RectTransform* spawn = nullptr;
};

// The stage on `card`, in drawing order: panel, glow, rays, spawn point.
ShowcaseStage BuildShowcaseStage(engine::RectTransform* card, const ShowcaseStageLook& look);

// Asks for the stage's large pictures (its rays and glow) ahead of the popup's first opening,
// made a share a frame (ShapeSprites::Want).
void WantShowcaseStagePictures(const ShowcaseStageLook& look);

// The camera named `name` that draws only `layer` at depth 60 over `canvas` (the game canvas at
// 50), clearing depth alone. `tag` tags it (the new-shoe preview's is an overlay camera, which
// the turntables' drag looks past); empty leaves it untagged.
void BuildShowcaseCamera(engine::Canvas* canvas, const std::string& name, int layer,
                         const std::string& tag = {});

} // namespace scenes
