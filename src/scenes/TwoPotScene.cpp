// The two-pot scene as an editor would have saved it: the stage and its camera path, the
// controller with its shoe list, the brushes and the paint, the card with the target and the
// progress bar, a left and a right ink pot, the match panel, and the controls that set the
// progress bar, which the controller leaves to its scene.
#include "scenes/TwoPotScene.h"

#include "content/assembly/LazyPictures.h"
#include "platform/animation/Animator.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "prototypes/PotPainter.h"
#include "prototypes/TwoPotControls.h"
#include "prototypes/sneakers/GameManager.h"
#include "scenes/PrototypeStage.h"
#include "scenes/UiKit.h"

using namespace engine;
using namespace scenes;
using namespace scenes::prototype;
using content::PaintColor;
using Sneakers::GameManager;

namespace {

constexpr PaintColor kLeftPaint = PaintColor::Pink;
constexpr PaintColor kRightPaint = PaintColor::LightBlue;

} // namespace

void BuildTwoPotScene() {
    World::Current().Service<content::PicturesToDraw>();
    const Stage stage = BuildStage({0.80f, 0.93f, 0.98f, 1.f}, {0.97f, 0.94f, 1.f, 1.f}, kTiltAlongPath);

    GameObject* gmGo = GameObject::Create("GameManager");
    auto& gm = *gmGo->AddComponent<GameManager>();
    gm.spawnPosition = stage.spawnPosition;
    gm.primaryCamera = stage.primaryCamera;
    gm.secondCamera = stage.secondCamera;
    gm.startMarker = stage.startMarker;
    gm.endMarker = stage.endMarker;
    gm.speed = stage.speed;
    gm.hitLayer = kShoeLayerMask;
    // The targets alternate the two pots' colours part by part.
    gm.items =
        BuildItems(content::TwoPotItems(), {{kLeftPaint, kRightPaint}, {kRightPaint, kLeftPaint}}, true);

    const Brushes brushes = BuildBrushes();
    gm.largeBrush = brushes.large;
    gm.smallBrush = brushes.small;
    const Paint paint = BuildPaint(0.3f, content::PaintColorValue(kLeftPaint));
    gm.paintManager = paint.paintManager;

    Hud hud = BuildHudFor(gm, "Hold to zoom in, paint with both pots", {0.33f, 0.65f, 1.f});

    RectTransform* rack = PotRack(hud.root, {1000, 230});
    Button* left = InkPot("LeftInkPot", rack, {0.5f, 0.5f}, {-300, 0}, 170, kLeftPaint);
    Button* right = InkPot("RightInkPot", rack, {0.5f, 0.5f}, {300, 0}, 170, kRightPaint);
    gm.leftInkPot = left->gameObject();
    gm.RightInkPot = right->gameObject();
    OnPress(left, gm, &GameManager::ChooseLeftInkPotColorAsPaintColor);
    OnPress(right, gm, &GameManager::ChooseRightInkPotColorAsPaintColor);
    AddLineText(Box("PotsCaption", rack, {0.5f, 0.5f}, {360, 80}, {0, 0}), "PICK A POT", 40, kMuted);

    BuildMatchPanelFor(gm, hud.root->parent());

    GameObject* controlsGo = GameObject::Create("PrototypeControls");
    auto* painter = AddPotPainter(controlsGo, paint, brushes, {left->gameObject(), right->gameObject()});
    auto* controls = controlsGo->AddComponent<prototypes::TwoPotControls>();
    controls->gameManager = &gm;
    controls->painter = painter;
}
