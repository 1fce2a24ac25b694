// The builders of the game scene's screens, one file each, called in this order by
// BuildGameScene (GameScene.cpp). Each builds its objects into the current world and fills the
// controller's fields of its own screen; none keeps a pointer past the build.
//
// Creation order is drawing order inside a canvas (later on top) and the order in which
// behaviours run: the stage and the brush rig first, then the game view, then the victory
// screen and the new-shoe popup over it.
#pragma once
#include "scenes/GameContent.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace newScripts {
class GameManager;
}

namespace scenes {

using newScripts::GameManager;

// The tag of the cameras that draw over the UI (the new-shoe preview's, the coins'). The shoe's
// turning control casts its rays through the last camera left "Untagged", else the stage's own:
// an overlay's lens is not the stage's, so none of them may stay untagged.
inline constexpr const char* kOverlayCameraTag = "OverlayCamera";

// The canvas of the game's UI: the painting screen's view, and the root for the screens that
// cover the whole screen (victory, popups).
struct GameCanvas {
    engine::Canvas* canvas = nullptr;
    engine::Transform* root = nullptr;
    engine::RectTransform* gameView = nullptr;
};

// The camera, the light, the shoe container, the confetti over it and the background canvas:
// ContainerLevel, confetti, bgPanelImage, bgImage.
void BuildStage(GameManager& gm);
// The brush, its paint segment and tip, its spray and drag object: visualBrush, brush, speed,
// hitBetween, paintParticles, brushTouchPoint, brushDragObject.
void BuildBrushRig(GameManager& gm);
// The event system and the game canvas with an empty game view.
GameCanvas BuildGameCanvas();
// The switches, the level label, the coin counter: hapticToggle, hapticDisable, levelCountBG,
// levelCountText, coinGo, coinsText, targetParticle; the sound and music switches and the
// listener that plays the game's sounds (SoundCues); the colour aid's switch and its driver
// (ColourAid).
void BuildTopBar(GameManager& gm, const GameCanvas& ui);
// The target picture, the match bar and its stars: m_matchPanel, matchSneakerImage,
// progressBarInGame, stars.
void BuildMatchPanel(GameManager& gm, const GameCanvas& ui);
// Retry, level popup, shop (with its new-item badge) and random level: retryButton,
// buttonShowLevel, buttonOpenShop, iconNew, buttonPlayRandomLevel.
void BuildSideButtons(GameManager& gm, const GameCanvas& ui);
// One button per paint colour along the bottom: colorPanel, colorButtons.
void BuildColorPanel(GameManager& gm, const GameCanvas& ui);
// The level popup over the game view, hidden until the show-levels button opens it: its pages
// on the vertical swipe menu, the overlay camera of the tiles' shoes, goldCountShowLevel;
// popupShowLevel.
void BuildLevelPopup(GameManager& gm, const GameCanvas& ui);
// The first-time tutorial's hints over the game view, where the thumb presses: ftueManager.
void BuildTutorial(GameManager& gm, const GameCanvas& ui);
// The victory screen over the spinning shoe: VictoryScreenPanel, position3DShoes, the meta bar
// (MetaProgressBar in its group, MetaProgressPercentText), text30PercentGain and both rewards
// (ButtonRewardDouble, ButtonRewardSimple, their canvas groups and amount labels). Built after
// the side buttons: it hides the ones the controller leaves on once it shows.
void BuildVictoryScreen(GameManager& gm, const GameCanvas& ui);
// The resting screen before a level: a shoe of the next open level turning on the stage and a
// pulsing "PLAY" tag on buttonPlayRandomLevel; the match card (m_matchPanel) hides until the
// level label shows. Built after the top bar, the match panel and the side buttons.
void BuildRestingScreen(GameManager& gm);
// The cue at the end of a part's path: the tick over the brush and its PartEndCue driver.
void BuildPaintCues(const GameCanvas& ui);
// The new-shoe popup and the overlay camera that draws its preview over the UI: MetaPopUp,
// Radial, MetaSpawnPoint, ButtonMetaReward, ButtonMetaLoseIt, their canvas groups,
// lockMaterial.
void BuildMetaPopup(GameManager& gm, const GameCanvas& ui);
// The shop over the game view, its pager and buy panel, and the overlay camera that draws the
// showcase shoe: shopPanel, goldCountShop. The category icons are drawn once it opens.
void BuildShopPopup(GameManager& gm, const GameCanvas& ui, const GameSceneContent& content);
// The gallery of painted shoes over the game view and its viewer, with the button that opens it
// from the home screen (gone once a level starts): popupGallery, buttonOpenGallery. Built after
// the shop.
void BuildGalleryPopup(GameManager& gm, const GameCanvas& ui);
// A notice below the match card, once a run, when the settings store says progress cannot be saved.
void BuildSaveNotice(const GameCanvas& ui);
// Forgets that the notice was shown, so the next build shows it again (a new run; tests).
void ForgetSaveNoticeShown();

// The daily reward popup over everything of the game canvas, with its scheduler and the camera
// that draws the big prize's model: dailyReward. Built after the coin bursts, whose target its
// coins fly to.
void BuildDailyRewardPopup(GameManager& gm, const GameCanvas& ui);

// The privacy notice of a first start, on its own canvas over everything of the game.
void BuildPrivacyNotice();

} // namespace scenes
