// The five-pot scene as an editor would have saved it: the stage and its camera path, the
// controller with its shoe list, the brushes and the paint with its colour counter, the card
// with the target and the progress bar, the rack of five ink pots, the start button and the
// match panel, and the controls that run what the controller leaves to its scene.
#include "scenes/FivePotScene.h"

#include "content/assembly/LazyPictures.h"
#include "platform/animation/Animator.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "prototypes/FivePotControls.h"
#include "prototypes/GameManager.h"
#include "prototypes/LevelManager.h"
#include "prototypes/PotPainter.h"
#include "prototypes/ProgressBarHandler.h"
#include "scenes/PrototypeStage.h"
#include "scenes/UiKit.h"

using namespace engine;
using namespace scenes;
using namespace scenes::prototype;
using content::PaintColor;

void BuildFivePotScene() {
    World::Current().Service<content::PicturesToDraw>();
    const Stage stage = BuildStage({0.99f, 0.90f, 0.80f, 1.f}, {0.95f, 0.93f, 1.f, 1.f},
                                   GameManager::isGameStarted ? kTiltAtEnd : kTiltBeforeStart);

    GameObject* gmGo = GameObject::Create("GameManager");
    gmGo->SetTag("GameManager");
    auto& gm = *gmGo->AddComponent<GameManager>();
    gmGo->AddComponent<LevelManager>();
    gm.spawnPosition = stage.spawnPosition;
    gm.primaryCamera = stage.primaryCamera;
    gm.secondCamera = stage.secondCamera;
    gm.mainCameraAnimator = stage.cameraAnimator;
    gm.startMarker = stage.startMarker;
    gm.endMarker = stage.endMarker;
    gm.speed = stage.speed;
    gm.hitLayer = kShoeLayerMask;
    // The bristles touch the surface; a brush a unit above it would paint out of sight.
    gm.brushOffsetFromTouch = Vec3(0, 0, 0.02f);
    // Each shoe is shown in one pot's colour: the counter measures one colour at a time.
    gm.items = BuildItems(content::FivePotItems(),
                          {{PaintColor::Red},
                           {PaintColor::Blue},
                           {PaintColor::Yellow},
                           {PaintColor::Purple},
                           {PaintColor::Orange}},
                          false);

    const Brushes brushes = BuildBrushes();
    gm.largeBrush = brushes.large;
    gm.smallBrush = brushes.small;
    const Color firstPaint = content::PaintColorValue(PaintColor::Red);
    const Paint paint = BuildPaint(0.26f, firstPaint);
    gm.paintManager = paint.paintManager;
    auto* counter = paint.paintManager->AddComponent<ColorCounter>();
    counter->SetColor(firstPaint);
    auto* handler = paint.paintManager->AddComponent<ProgressBarHandler>();

    Hud hud = BuildHudFor(gm, "Paint it all in the picture's colour", {0.33f, 0.65f, 0.801f});

    RectTransform* rack = PotRack(hud.root, {1000, 230});
    struct PotDef {
        const char* name;
        PaintColor color;
        Ref<GameObject> GameManager::*field;
        void (GameManager::*choose)();
    };
    const PotDef pots[] = {
        {"RedInkPot", PaintColor::Red, &GameManager::RedInkPot,
         &GameManager::ChooseRedInkPotColorAsPaintColor},
        {"YellowInkPot", PaintColor::Yellow, &GameManager::YellowInkPot,
         &GameManager::ChooseYellowInkPotColorAsPaintColor},
        {"BlueInkPot", PaintColor::Blue, &GameManager::BlueInkPot,
         &GameManager::ChooseBlueInkPotColorAsPaintColor},
        {"OrangeInkPot", PaintColor::Orange, &GameManager::OrangeInkPot,
         &GameManager::ChooseOrangeInkPotColorAsPaintColor},
        {"PurpleInkPot", PaintColor::Purple, &GameManager::PurpleInkPot,
         &GameManager::ChoosePurpleInkPotColorAsPaintColor},
    };
    std::vector<Ref<GameObject>> potObjects;
    for (int i = 0; i < 5; ++i) {
        const PotDef& p = pots[i];
        Button* pot =
            InkPot(p.name, rack, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 184.f, 0}, 150, p.color);
        gm.*(p.field) = pot->gameObject();
        OnPress(pot, gm, p.choose);
        potObjects.emplace_back(pot->gameObject());
    }

    Button* start = PillButton("TapToStartButton", hud.root, {0.5f, 0.5f}, {600, 160}, {0, -330}, kAccent,
                               "TAP TO START");
    start->gameObject()->SetActive(false);
    gm.tapToStartButton = start->gameObject();
    OnPress(start, gm, &GameManager::TapToStartGame);

    BuildMatchPanelFor(gm, hud.root->parent());

    GameObject* controlsGo = GameObject::Create("PrototypeControls");
    auto* painter = AddPotPainter(controlsGo, paint, brushes, potObjects);
    auto* controls = controlsGo->AddComponent<prototypes::FivePotControls>();
    controls->gameManager = &gm;
    controls->painter = painter;
    controls->progressBarHandler = handler;
    controls->counter = counter;
}
