/*
 * Builds the backdrop for a showcased shoe and, separately, the camera that draws it. Requesting
 * pictures early and building the stage share two helpers, so the same look yields the same
 * pictures.
 */
#include "scenes/ShowcaseStage.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasModelCamera.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// Fades to the panel's own colour at zero alpha, so the glow's edge blends into it.
SpritePtr Glow(Color centre) { return ShapeSprites::RadialGradient(centre, WithAlpha(kTrack, 0.f)); }
SpritePtr Rays() { return ShapeSprites::Rays(16); }

} // namespace

void WantShowcaseStagePictures(const ShowcaseStageLook& look) {
    // Copies the colour because the picture may be made after a temporary `look` is gone.
    ShapeSprites::Want([centre = look.glowCentre] { return Glow(centre); });
    ShapeSprites::Want(Rays);
}

ShowcaseStage BuildShowcaseStage(RectTransform* card, const ShowcaseStageLook& look) {
    RectTransform* stage = Box("Stage", card, {0.5f, 1}, look.size, look.position);
    Decor(stage, ShapeSprites::RoundedRect(48), kTrack, true);
    // Clips the 1000-unit rays, which overhang a stage of, say, 860 by 660.
    stage->gameObject()->AddComponent<RectMask2D>();
    Decor(Box("Glow", stage, {0.5f, 0.5f}, {look.glowSize, look.glowSize}, {0, 0}), Glow(look.glowCentre),
          Color::White());
    ShowcaseStage out;
    out.stage = stage;
    out.rays = Box("Radial", stage, {0.5f, 0.5f}, {1000, 1000}, {0, 0});
    Decor(out.rays, Rays(), look.rays);
    out.spawn = Box(look.spawnName, stage, {0.5f, 0.5f}, {10, 10}, {0, look.spawnY});
    // Children inherit this scale: at 400, a 2-unit shoe spans 800 canvas units.
    out.spawn->SetLocalScale(Vec3(look.shoeScale));
    return out;
}

void BuildShowcaseCamera(Canvas* canvas, const std::string& name, int layer, const std::string& tag) {
    GameObject* camGo = GameObject::Create(name);
    if (!tag.empty()) camGo->SetTag(tag);
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetCullingMask(1u << layer);
    cam->SetDepth(60);
    // Keeps the colours already drawn, so the UI stays visible around the shoe.
    cam->SetClearFlags(CameraClearFlags::Depth);
    camGo->AddComponent<CanvasModelCamera>()->SetCanvas(canvas);
}

} // namespace scenes
