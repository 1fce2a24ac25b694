// The brush rig: `brush` runs along the current part's path (the controller moves it); the
// follower puts the paint segment's two points on either side of the surface there and places
// the visible brush; the brush control tests that segment and puts the tip, with its touch ring,
// where it meets the surface; the spray rides on the tip.
#include "content/assembly/BrushMeshes.h"
#include "content/shoes/ShoeStage.h"
#include "core/Brush.h"
#include "core/GameManager.h"
#include "game_controls/BrushFollower.h"
#include "game_controls/BrushManager.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/MeshFilter.h"
#include "scene_controls/ParticleController.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

ParticleSystem* Particles(GameObject* go, const ParticleSystemDef& def) {
    auto* ps = go->AddComponent<ParticleSystem>(def);
    go->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(
        Material::Create(ShaderKind::Particles, Color::White(), go->name()));
    return ps;
}

// The segment that paints while it is enabled: a sphere brush of the brush radius writing the
// painted mask between two points the follower places.
HitBetween* PaintSegment() {
    GameObject* hitGo = GameObject::Create("HitSource");
    GameObject* pointA = GameObject::Create("HitPointA");
    GameObject* pointB = GameObject::Create("HitPointB");
    auto* hit = hitGo->AddComponent<HitBetween>();
    hit->pointA = pointA->transform();
    hit->pointB = pointB->transform();
    auto* sphere = hitGo->AddComponent<PaintSphere>();
    sphere->SetRadius(content::kBrushRadius);
    sphere->SetColor(kMaskPaintedColor);
    sphere->SetBlendMode(PaintBlendMode::Replace);
    hit->SetEnabled(false);
    return hit;
}

// The paintbrush the player sees, whose bristles and droplets take the paint colour.
Brush* VisualBrush() {
    GameObject* visualGo = GameObject::Create("VisualBrush");
    auto* model = GameObject::Create("BrushModel", visualGo->transform());
    model->AddComponent<MeshFilter>()->mesh = content::BrushMesh();
    auto* renderer = model->AddComponent<MeshRenderer>();
    // Long enough to read as a brush, short enough that the handle stays clear of the side
    // buttons and the screen's edges at the ends of the paths.
    model->transform()->SetLocalScale(Vec3(1.15f));
    renderer->SetSharedMaterials(
        {Material::Create(ShaderKind::Lit, kAccent, "BrushHandle"),
         Material::Create(ShaderKind::Lit, Color::White(), "BrushBristles"),
         Material::Create(ShaderKind::Lit, {0.72f, 0.74f, 0.78f, 1.f}, "BrushFerrule")});
    ParticleSystemDef drops;
    drops.main.loop = true;
    drops.main.startLifetime = MinMaxCurve(0.25f, 0.45f);
    drops.main.startSpeed = MinMaxCurve(0.3f, 0.8f);
    drops.main.startSize = MinMaxCurve(0.025f, 0.05f);
    drops.main.gravityModifier = 0.3f;
    drops.main.simulationSpace = ParticleSystemSimulationSpace::World;
    drops.main.playOnAwake = false;
    drops.emission.rateOverTime = 0;
    drops.shape.radius = 0.03f;
    ParticleSystem* droplets = Particles(GameObject::Create("BrushDroplets", visualGo->transform()), drops);
    auto* brush = visualGo->AddComponent<Brush>();
    brush->m_renderer = renderer;
    brush->m_particleSystem = droplets;
    return brush;
}

// The tip, whose forward axis the brush control points out of the surface, and on it the touch
// ring with its paint dot (material 1 takes the paint colour), hidden until the brush touches.
GameObject* TouchPoint(Transform* tip) {
    GameObject* tipGo = GameObject::Create("BrushTouchPoint", tip);
    // The ring lies across its up axis: turned so that its up is the tip's forward, a hair off the
    // surface so that it never sinks into it.
    tipGo->transform()->SetLocalRotation(AngleAxis(90, kRight));
    tipGo->transform()->SetLocalPosition({0, 0, 0.004f});
    tipGo->AddComponent<MeshFilter>()->mesh = content::TipMesh();
    tipGo->AddComponent<MeshRenderer>()->SetSharedMaterials(
        {Material::Create(ShaderKind::Unlit, Color(1, 1, 1, 0.9f), "TipRing"),
         Material::Create(ShaderKind::Unlit, Color::White(), "TipPaint")});
    tipGo->SetActive(false);
    return tipGo;
}

ParticleSystem* Spray() {
    ParticleSystemDef spray;
    spray.main.loop = true;
    spray.main.startLifetime = MinMaxCurve(0.2f, 0.35f);
    spray.main.startSpeed = MinMaxCurve(0.4f, 1.2f);
    spray.main.startSize = MinMaxCurve(0.02f, 0.045f);
    spray.main.simulationSpace = ParticleSystemSimulationSpace::World;
    spray.main.playOnAwake = false;
    spray.main.maxParticles = 200;
    spray.emission.rateOverTime = 45;
    spray.shape.shapeType = ParticleSystemShapeType::Hemisphere;
    spray.shape.radius = content::kBrushRadius * 0.6f;
    return Particles(GameObject::Create("PaintParticles"), spray);
}

} // namespace

void BuildBrushRig(GameManager& gm) {
    GameObject* brushGo = GameObject::Create("Brush");
    brushGo->SetTag("Brush");
    // Where the brush waits for the first press of a level: hovering over the middle of the
    // shoe, in view (the press takes it to the path's start).
    brushGo->transform()->SetPosition(content::kShoeStagePosition + Vec3(0.f, 1.15f, 0.2f));
    gm.brush = brushGo->transform();
    gm.speed = content::kBrushSpeed;
    HitBetween* hit = PaintSegment();
    gm.hitBetween = hit;
    gm.visualBrush = VisualBrush();
    Transform* tip = GameObject::Create("BrushTip")->transform();
    GameObject* ring = TouchPoint(tip);
    gm.brushTouchPoint = ring;
    ParticleSystem* spray = Spray();
    gm.paintParticles = spray;
    GameObject* drag = GameObject::Create("BrushDragObject");
    drag->SetActive(false);
    gm.brushDragObject = drag;

    auto* follower = brushGo->AddComponent<BrushFollower>();
    follower->hitSource = hit;
    follower->pointA = hit->pointA;
    follower->pointB = hit->pointB;
    follower->visual = gm.visualBrush->transform();
    follower->spray = spray;
    follower->reach = content::kBrushReach;
    // Off the screen's right edge (the camera looks down -z) at the shoe's height: the brush
    // flies in from there at a level's start and out that way at its finish, across no button.
    follower->restPosition = content::kShoeStagePosition + Vec3(-4.5f, 0.6f, 0.4f);

    // After the follower: it tests the segment where this frame paints.
    auto* control = brushGo->AddComponent<BrushManager>();
    control->brush = tip;
    control->raycastStartPoint = hit->pointA;
    control->raycastEndPoint = hit->pointB;
    control->brushTouchPoint = ring;
    auto* sprayRide = spray->gameObject()->AddComponent<ParticleController>();
    sprayRide->copyTransformPosition = tip;
}

} // namespace scenes
