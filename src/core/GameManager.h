// The live game controller: the player's coins and level number, the shoe categories, the
// level being painted, the game view and the victory screen. One per game scene; the scene
// reloads after every finished level, so a controller sees at most one finish. `coins` and
// `levelNumber` are static so that they outlive the reload; they also go to the saved settings.
//
// Per frame, until the victory sequence has started: Update reads the pointer and moves the
// brush along the current part's path (CheckForInput), then updates the match bar from the
// channel ratios read in the previous frame's LateUpdate (UpdateProgressBar), then the victory
// meta bar and labels; in every frame it spins the victory screen's rays and shoes. LateUpdate
// re-reads the ratios.
//
// The rules that need no scene (next part, button binding, match value, star windows) are in
// core/PaintingRules.h.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Levels.h"
#include "core/selectColors.h"
#include "menus/Categorie.h"
#include "platform/analytics_sdk/AnalyticsTypes.h"
#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/path/BezierPath.h"
#include "platform/render/Material.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/Prefab.h"

namespace engine {
class Button;
class CanvasGroup;
class HitBetween;
class Image;
class ParticleSystem;
class RawImage;
class RichText;
class Text;
} // namespace engine

class Brush;
class ColorButton;
class Stars;
// The tutorial, the level popup and the shop: the controller only holds them, for the scene to
// fill.
class FTUE;
class PopupShowLevel;
class PopupShowButton;
class PopupGallery;

namespace newScripts {

class GameManager : public engine::MonoBehaviour {
public:
    // ---- run-wide state -----------------------------------------------------------------
    static GameManager* Instance() { return _instance.get(); }
    static int coins;
    static int levelNumber;

    // ---- scene references and tuning ------------------------------------------------------
    bool isLevelCompleted = false;
    engine::Ref<Brush> visualBrush;
    engine::Ref<engine::Transform> ContainerLevel;
    engine::Ref<engine::HitBetween> hitBetween;
    engine::Ref<engine::ParticleSystem> paintParticles;
    engine::Ref<engine::GameObject> confetti;
    engine::Ref<engine::GameObject> brushTouchPoint;
    engine::Ref<engine::GameObject> brushDragObject;
    engine::MaterialPtr brushTipMaterial;
    engine::Ref<engine::Transform> position3DShoes;
    engine::Ref<engine::GameObject> coinGo;
    engine::Ref<engine::GameObject> dailyReward;
    engine::Ref<engine::Button> hapticToggle;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Image> hapticDisable;
    engine::Ref<engine::Image> progressBarInGame;
    engine::Ref<engine::GameObject> levelCountBG;
    // The "REMIX" tag on the level pill, shown while a remix is painted.
    engine::Ref<engine::GameObject> remixTag;
    engine::Ref<engine::GameObject> colorPanel;
    std::vector<engine::Ref<Stars>> stars;
    engine::Ref<engine::GameObject> m_matchPanel;
    engine::Ref<engine::RawImage> matchSneakerImage;
    engine::Ref<engine::Image> bgPanelImage;
    std::vector<engine::SpritePtr> bgImage;
    engine::Ref<engine::RichText> levelCountText;
    engine::Ref<engine::RichText> coinsText;
    engine::Ref<engine::GameObject> VictoryScreenPanel;
    engine::Ref<engine::Image> MetaProgressBar;
    float MetaProgressBarFillSpeed = 0.5f;
    engine::Ref<engine::Text> MetaProgressPercentText;
    engine::Ref<engine::Button> ButtonRewardDouble;
    engine::Ref<engine::Button> ButtonRewardSimple;
    engine::Ref<engine::CanvasGroup> ButtonRewardDoubleCanvasGroup;
    engine::Ref<engine::CanvasGroup> ButtonRewardSimpleCanvasGroup;
    int multiplicatorReward = 3;
    float durationFade = 0.5f;
    float speedRotateShoes = 100;
    float MetaEarnPerGame = 0.33f;
    float targetProgress = 0;
    engine::PrefabPtr particleCoinSMALL;
    engine::PrefabPtr particleCoinBIG;
    engine::Ref<engine::Transform> targetParticle;
    engine::Ref<engine::Text> textButtonRewardSimple;
    engine::Ref<engine::Text> textButtonRewardDouble;
    engine::Ref<engine::CanvasGroup> text30PercentGain;
    engine::Ref<engine::CanvasGroup> MetaPopUp;
    float durationMetaAppear = 0.5f;
    engine::Ref<engine::Transform> Radial;
    float speedRadial = 200;
    engine::Ref<engine::Button> ButtonMetaReward;
    engine::Ref<engine::Button> ButtonMetaLoseIt;
    engine::Ref<engine::CanvasGroup> ButtonMetaRewardCanvasGroup;
    engine::Ref<engine::CanvasGroup> ButtonMetaLoseItCanvasGroup;
    engine::Ref<engine::Transform> MetaSpawnPoint;
    float durationScaleShoeMeta = 0.3f;
    float delayAppearMetaButton = 0.5f;
    float durationAppearMetaButton = 0.5f;
    float delayAppearLoseItButton = 1.0f;
    engine::Ref<engine::GameObject> metaShoes;
    CategoriePtr metaCategorie;
    // Painted ratios of red, green, blue and alpha, as read at the end of the last frame.
    engine::Vec4 RemainingAlphaChannelValue{0};
    bool isAlphaChannelCalculated = false;
    float totalAlphaChannelCounted = 0;
    std::vector<engine::Ref<ColorButton>> colorButtons;
    std::vector<CategoriePtr> categories;
    engine::Ref<engine::BezierPath> currentPath;
    engine::Ref<engine::Transform> brush;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    float speed = 5;
    int currentColor = 0;
    float timeInputDown = 0;
    float marge = 0.1f;
    engine::Ref<Levels> currentLevel;
    engine::Ref<FTUE> ftueManager;
    engine::Ref<PopupShowLevel> popupShowLevel;
    engine::MaterialPtr lockMaterial;
    engine::Ref<engine::Button> buttonShowLevel;
    engine::Ref<engine::Button> buttonOpenShop;
    engine::Ref<engine::Image> iconNew;
    engine::Ref<engine::Button> buttonPlayRandomLevel;
    bool onShop = false;
    // How many panels over the game hold its painting input now (HoldGameInput: the shop, its buy
    // panel, the daily and new-shoe popups, the developer panel and the debug ads), beside the
    // level popup's onShop.
    int inputHolds = 0;
    engine::Ref<engine::RichText> goldCountShowLevel;
    engine::Ref<PopupShowButton> shopPanel;
    // The gallery of painted shoes, opened from the home screen, and its button there.
    engine::Ref<PopupGallery> popupGallery;
    engine::Ref<engine::Button> buttonOpenGallery;
    engine::Ref<engine::Text> goldCountShop;
    bool finishUpdate = false;
    engine::Ref<engine::GameObject> Shoes3DVictory;
    int currencyEarn = 0;

    // ---- properties -----------------------------------------------------------------------
    float CurrentMetaEarn() const;
    void CurrentMetaEarn(float value);
    // True once the last press is more than `marge` seconds old.
    bool CanActiveBrush() const;
    // True while something over the game takes the player's presses: the level popup (onShop),
    // a panel holding the input, or a full-screen ad. The controller reads the pointer itself, so
    // without this a swipe on a popup would paint the shoe behind it.
    bool PaintingInputHeld() const;

    // ---- engine calls ---------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // ---- saved progress and small services ------------------------------------------------
    void LoadData();
    void SaveData(int levelNumberCount, int coinsCount);
    // The gallery of painted shoes, beside the saved settings; read once a run.
    void OpenGallery();
    // The shoe on the stage as painted, into the gallery.
    void KeepPainting();
    // Repaints the live copy's parts in remix colourway n (colours, target picture), logs it.
    void ApplyRemix(Levels& level, int colourway);
    void ClearSavedSettings();
    void GiveMoney();
    void UpdateGold();
    void ToggleHaptic();
    void ReloadScene();
    void LoadNextLevel();
    void SelectBG();
    void EnableColorPanel(bool enable);
    CategoriePtr GetCategorieByID(int idLine);
    CategoriePtr GetFirstCategorieUnlockWithoutLine();
    CategoriePtr GetCategorieNotUnlock();
    CategoriePtr GetCategorieUnlock();
    bool CanBuyNewCategorie();

    // ---- painting a level -------------------------------------------------------------------
    void PlaySelectedLevel(const LevelTemplate& level);
    void PlayRandomLevel();
    // The first start: straight into the first level of the first owned category, with the
    // tutorial's hints and nothing on screen but the colour panel.
    void PlayFTUE();
    void ResetLevel();
    void CheckForInput();
    Part* GetNextPartAvailable();
    void SwitchParts(int id, selectColors color);
    void AnimateParts(engine::GameObject* obj);
    void RecursiveChangeMaterial(engine::GameObject* obj);
    void RecursiveChangeLayer(engine::GameObject* obj);
    // The new-shoe preview's layer, drawn only by the popup's overlay camera.
    static constexpr int kPreviewLayer = 5;

    // ---- paint colours ------------------------------------------------------------------------
    void ChangeBrushColor(engine::Color color);

    // ---- match progress and finish ------------------------------------------------------------
    void UpdateProgressBar();
    float TotalMutliplicator();
    void FinishPainting();
    void UpdateMatchPanelProgressBar();

    // ---- victory rewards and meta progress ----------------------------------------------------
    // The meta bar has reached its target: the new-shoe popup (openMetaScreen, with a locked
    // category to offer) or the reward buttons.
    void OnFillMetaProgressCompleted(bool openMetaScreen);
    // The new-shoe popup's contents (its stage, preview point and buttons) are made the first
    // time it opens, not with the scene (engine::BuiltOnFirstUse on MetaPopUp's object); this
    // makes them now if they are not. The scene's maker of them calls BindMetaButtons.
    void EnsureMetaPopUp();
    void BindMetaButtons();
    // The popup's offer: a rewarded video; its verdict goes to MetaTakeReward.
    void MetaCanTakeReward();
    // True unlocks the offered category and closes the popup; false leaves the popup open.
    void MetaTakeReward(bool sucess);
    // Closes the popup (the offer taken or lost) and restarts the meta progress from 0; the
    // reward buttons come back once it has shrunk.
    void MetaClose();
    // The multiplied reward: a rewarded video; its verdict goes to RewardDouble.
    void CanTakeRewardDouble();
    // True pays currencyEarn x multiplicatorReward in all (the finish has paid currencyEarn of
    // it); false falls back to the simple reward.
    void RewardDouble(bool success);
    // Takes the plain reward, currencyEarn, which the finish has already paid and saved: the
    // coins fly and count up. Each finish pays once, whichever reward comes first.
    void RewardSimple();
    // The coin label pulses and counts up from old to coins.
    void UpdateProgressiveGold(int old);
    // Whether a reward of this finish has been taken (its coins paid and flying).
    bool rewardTaken() const { return rewardPaid_; }

private:
    static engine::Ref<GameManager> _instance;

    // The victory screen's per-frame work: the meta bar and the labels, then the spin.
    void MetaBarAndLabelsStep();
    void SpinStep();
    // What the two labels last showed, so that their texts are made only when it changes.
    int shownMetaPercent_ = -1;
    int shownLevelNumber_ = -1;
    // The number of the level this controller's finish won (0 before the finish).
    int wonLevelNumber_ = 0;
    void RefreshChannelRatios();
    // The analytics SDK's progression event for the current level number.
    void ReportProgression(engine::ProgressionStatus status) const;
    // The first category of `categories`, in the game's order, that matches; none otherwise.
    CategoriePtr FirstCategorie(const std::function<bool(Categorie&)>& matches) const;
    void HideMetaBarGroup();
    void OnMetaPopUpGrown();
    // Hides the reward buttons, adds extra (beyond the plain reward the finish paid) to the coins
    // and saves them, flies the burst (whose end loads the next level) and counts the label up
    // from the coins before the finish.
    void PayReward(long long extra, const engine::PrefabPtr& coinBurst);
    void LaunchCoinBurst(const engine::PrefabPtr& coinBurst);
    void FadeInRewardButtons();
    void SetRewardButtonsPressable(bool pressable);
    // Shows a rewarded video; cb receives at most one verdict, none when no video was available.
    void RequestRewardedVideo(std::function<void(bool)> cb);

    // The victory's display copy in the remix's colours.
    void RecolourRemix(engine::GameObject* shown) const;
    // The colourway the level being started is remixed in (0: none), set by the random level.
    int pendingColourway_ = 0;
    bool metaClosed_ = false;
    bool rewardPaid_ = false;
    // Of the finish: whether the level had not been completed before it, and the coins held
    // before it paid the plain reward.
    bool firstClear_ = false;
    int coinsBeforeFinish_ = 0;

    // Whether every part of the level has a colour, a paintable, a path and a button of its
    // colour: a level without them could never be finished.
    bool LevelCanBePlayed(const Levels& level, std::string& problem) const;
};

} // namespace newScripts
