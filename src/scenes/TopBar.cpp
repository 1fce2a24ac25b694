// The game canvas, and the bar along its top: the player's switches on the left (haptics, sound,
// music, colour aid), the level label in the middle, the coin counter (the coin burst's target)
// on the right.
#include "core/GameManager.h"
#include "game_controls/ColourAid.h"
#include "game_controls/SoundCues.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kBarY = -110;

constexpr float kRoundButton = 96;

// The red slash across a switch's button while it is off.
Image* OffMark(const std::string& name, Button* button) {
    auto* off = Decor(Box(name, button->transform(), {0.5f, 0.5f}, {90, 14}, {0, 0}),
                      ShapeSprites::RoundedRect(7), kDanger, true);
    off->transform()->SetLocalEulerAngles({0, 0, 45});
    off->gameObject()->SetActive(false);
    return off;
}

void Switches(GameManager& gm, RectTransform* view, Canvas* canvas) {
    Button* haptic =
        RoundButton("ButtonHaptic", view, {0, 1}, {76, kBarY}, kRoundButton, kPanel, icons::kMobile, kInk);
    gm.hapticToggle = haptic;
    gm.hapticDisable = OffMark("HapticDisable", haptic);

    // The sound and music switches and the listener that plays the game's sounds live together.
    Button* sound =
        RoundButton("ButtonSound", view, {0, 1}, {182, kBarY}, kRoundButton, kPanel, icons::kVolume, kInk);
    auto* cues = GameObject::Create("SoundCues")->AddComponent<SoundCues>();
    cues->gameManager = &gm;
    cues->soundButton = sound->gameObject();
    cues->soundDisable = OffMark("SoundDisable", sound)->gameObject();
    sound->onClick.AddListener([cues = Ref<SoundCues>(cues)] {
        if (cues) cues->ToggleSound();
    });
    Button* music =
        RoundButton("ButtonMusic", view, {0, 1}, {288, kBarY}, kRoundButton, kPanel, icons::kMusic, kInk);
    cues->musicButton = music->gameObject();
    cues->musicDisable = OffMark("MusicDisable", music)->gameObject();
    music->onClick.AddListener([cues = Ref<SoundCues>(cues)] {
        if (cues) cues->ToggleMusic();
    });

    // The colour aid's switch and the driver of its marks.
    Button* aidButton =
        RoundButton("ButtonColourAid", view, {0, 1}, {394, kBarY}, kRoundButton, kPanel, icons::kEye, kInk);
    auto* aid = GameObject::Create("ColourAid")->AddComponent<ColourAid>();
    aid->gameManager = &gm;
    aid->aidButton = aidButton->gameObject();
    aid->aidDisable = OffMark("ColourAidDisable", aidButton)->gameObject();
    aid->canvas = canvas;
    aidButton->onClick.AddListener([aid = Ref<ColourAid>(aid)] {
        if (aid) aid->ToggleAid();
    });
}

void LevelLabel(GameManager& gm, RectTransform* view) {
    RectTransform* bg = Box("LevelCountBG", view, {0.5f, 1}, {270, 96}, {60, kBarY});
    Decor(bg, ShapeSprites::RoundedRect(48), kInk, true);
    gm.levelCountText = Label<RichText>(bg, "LevelCountText", "LEVEL  1", 44, Color::White());
    // A sticker on the pill's upper right corner while a remix is painted.
    RectTransform* remix = Box("RemixTag", bg, {1, 1}, {150, 50}, {-6, 2});
    Decor(remix, ShapeSprites::RoundedRect(25), kGold, true);
    Label(remix, "Label", "REMIX", 30, kInk);
    remix->SetLocalEulerAngles({0, 0, -8});
    remix->gameObject()->SetActive(false);
    gm.remixTag = remix->gameObject();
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
    // The game view keeps to the screen's safe area: the top bar clear of a notch, the colour
    // panel and the side buttons clear of the home indicator. Full-screen backdrops hang from
    // the root instead.
    ui.gameView = Fill("GameView", ui.root);
    ui.gameView->gameObject()->AddComponent<SafeAreaFitter>();
    return ui;
}

void BuildTopBar(GameManager& gm, const GameCanvas& ui) {
    Switches(gm, ui.gameView, ui.canvas);
    LevelLabel(gm, ui.gameView);
    CoinCounter(gm, ui.gameView);
}

} // namespace scenes
