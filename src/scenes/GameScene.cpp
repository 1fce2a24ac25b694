#include "scenes/GameScene.h"

#include "scenes/AdsKitObjects.h"
#include "scenes/CoinBursts.h"
#include "scenes/DeveloperPanel.h"

#include "analytics/SDKManager.h"
#include "core/GameManager.h"
#include "game_controls/ShoePreparation.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/EventLog.h"
#include "platform/haptics/Haptics.h"
#include "platform/scene/World.h"
#include "platform/social_sdk/SocialSdk.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

void BuildGameScene(const GameSceneContent& content) {
    scenes::LoadFontsOnce();
    // Made now, not on first use in the middle of a frame: services join a world between frames.
    World& world = World::Current();
    world.Service<content::PicturesToDraw>();
    world.Service<HapticsService>();
    world.Service<EventLog>();
    world.Service<AnalyticsSdk>();
    world.Service<SocialSdk>();

    // The analytics manager first: its start-up runs before the controller's.
    GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    auto& gm = *GameObject::Create("GameManager")->AddComponent<newScripts::GameManager>();
    gm.categories = content.categories;
    gm.gameObject()->AddComponent<ShoePreparation>()->gameManager = &gm;

    scenes::BuildStage(gm);
    scenes::BuildBrushRig(gm);
    const scenes::GameCanvas ui = scenes::BuildGameCanvas();
    scenes::BuildTopBar(gm, ui);
    scenes::BuildMatchPanel(gm, ui);
    scenes::BuildSideButtons(gm, ui, content);
    scenes::BuildColorPanel(gm, ui);
    scenes::BuildRestingScreen(gm);
    scenes::BuildPaintCues(ui);
    scenes::BuildLevelPopup(gm, ui);
    scenes::BuildTutorial(gm, ui);
    scenes::BuildVictoryScreen(gm, ui);
    scenes::BuildMetaPopup(gm, ui);
    scenes::BuildShopPopup(gm, ui);
    scenes::BuildSaveNotice(ui);
    // After the stage and the counter: the coins fly from the finished shoe to the counter.
    scenes::BuildCoinBursts(gm, gm.position3DShoes.get(),
                            static_cast<RectTransform*>(gm.targetParticle.get()));
    scenes::BuildDailyRewardPopup(gm, ui);
    // The ads kit's managers before their coordinator, which starts the network and the banner.
    BuildAdsKit();
    scenes::BuildPrivacyNotice();
    BuildDeveloperPanel(static_cast<RectTransform*>(ui.root));
}

void RegisterGameScenes(World& world) {
    world.MakeCurrent();
    const GameSceneContent& content = DefaultGameContent();
    world.RegisterScene(0, "game", [&content] { BuildGameScene(content); });
}
