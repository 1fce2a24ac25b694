// The game canvas, and the bar along its top: haptics and retry on the left, the level label in
// the middle, the coin counter (the coin burst's target) on the right.
#include "core/GameManager.h"
#include "game_controls/SoundCues.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kBarY = -110;

constexpr float kRoundButton = 112;

// The red slash across a switch's button while it is off.
Image* OffMark(const std::string& name, Button* button) {
    auto* off = Decor(Box(name, button->transform(), {0.5f, 0.5f}, {90, 14}, {0, 0}),
                      ShapeSprites::RoundedRect(7), kDanger, true);
    off->transform()->SetLocalEulerAngles({0, 0, 45});
    off->gameObject()->SetActive(false);
    return off;
}

void HapticsSoundAndRetry(GameManager& gm, RectTransform* view) {
    Button* haptic =
        RoundButton("ButtonHaptic", view, {0, 1}, {88, kBarY}, kRoundButton, kPanel, icons::kMobile, kInk);
    gm.hapticToggle = haptic;
    gm.hapticDisable = OffMark("HapticDisable", haptic);

    // The sound switch and the listener that plays the game's sounds live together.
    Button* sound =
        RoundButton("ButtonSound", view, {0, 1}, {210, kBarY}, kRoundButton, kPanel, icons::kVolume, kInk);
    auto* cues = GameObject::Create("SoundCues")->AddComponent<SoundCues>();
    cues->gameManager = &gm;
    cues->soundButton = sound->gameObject();
    cues->soundDisable = OffMark("SoundDisable", sound)->gameObject();
    sound->onClick.AddListener([cues = Ref<SoundCues>(cues)] {
        if (cues) cues->ToggleSound();
    });

    Button* retry =
        RoundButton("ButtonRetry", view, {0, 1}, {332, kBarY}, kRoundButton, kPanel, icons::kRetry, kInk);
    gm.retryButton = retry;
    // The controller's own code gives the retry button no binding: the scene does.
    retry->onClick.AddListener([self = Ref<GameManager>(&gm)] {
        if (self) self->ReloadScene();
    });
}

void LevelLabel(GameManager& gm, RectTransform* view) {
    RectTransform* bg = Box("LevelCountBG", view, {0.5f, 1}, {290, 96}, {0, kBarY});
    Decor(bg, ShapeSprites::RoundedRect(48), kInk, true);
    gm.levelCountText = Label<RichText>(bg, "LevelCountText", "LEVEL  1", 44, Color::White());
    bg->gameObject()->SetActive(false);
    gm.levelCountBG = bg->gameObject();
}

void CoinCounter(GameManager& gm, RectTransform* view) {
    RectTransform* counter = Box("CoinGo", view, {1, 1}, {260, 96}, {-170, kBarY});
    Decor(counter, ShapeSprites::RoundedRect(48), WithAlpha(kPanel, 0.95f), true);
    gm.targetParticle = Coin("CoinIcon", counter, {0, 0.5f}, 84, {48, 0});
    // Centred on its own pivot: the count-up pulses it in place.
    gm.coinsText =
        AddLineText<RichText>(Box("CoinsText", counter, {0, 0.5f}, {160, 96}, {180, 0}), "0", 46, kInk);
    gm.coinGo = counter->gameObject();
}

} // namespace

GameCanvas BuildGameCanvas() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("GameCanvas");
    GameCanvas ui;
    ui.canvas = canvasGo->AddComponent<Canvas>();
    ui.canvas->SetDrawDepth(50);
    ui.root = canvasGo->transform();
    ui.gameView = Fill("GameView", ui.root);
    return ui;
}

void BuildTopBar(GameManager& gm, const GameCanvas& ui) {
    HapticsSoundAndRetry(gm, ui.gameView);
    LevelLabel(gm, ui.gameView);
    CoinCounter(gm, ui.gameView);
}

} // namespace scenes
