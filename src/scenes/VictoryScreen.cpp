// The victory screen, over the finished shoe spinning at `position3DShoes`: a cheer and the meta
// bar at the top, the first-completion badge and the two rewards at the bottom, above the
// banner's strip. The middle stays clear: the shoe is drawn there, under the UI.
#include <string>

#include "content/shoes/ShoeStage.h"
#include "core/GameManager.h"
#include "game_controls/VictoryStars.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SafeAreaFitter.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/ActiveOnShow.h"
#include "scene_controls/NewRotationMethod.h"
#include "scene_controls/VictoryFraming.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// Dark behind the texts at the top and the bottom, so white text reads over any background;
// clear in the middle, where the shoe is, and over the top bar, whose coin counter the coins
// fly to.
void Shades(RectTransform* screen) {
    const Color dark = WithAlpha(kShade, 0.55f), clear = WithAlpha(kShade, 0.f);
    Decor(Band("TopShadeIn", screen, 1, 100, 150), ShapeSprites::VerticalGradient(clear, dark),
          Color::White());
    Decor(Band("TopShade", screen, 1, 560, 250), ShapeSprites::VerticalGradient(dark, clear), Color::White());
    Decor(Band("BottomShade", screen, 0, 1000),
          ShapeSprites::VerticalGradient(clear, WithAlpha(kShade, 0.65f)), Color::White());
}

// The stars the level earned, the title that answers them and the match share on a dark pill,
// so it reads over any background.
void Cheer(GameManager& gm, RectTransform* screen) {
    auto* cheer = screen->gameObject()->AddComponent<VictoryStars>();
    cheer->gameManager = &gm;
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * 130, lift = i == 1 ? 18.f : 0.f;
        RectTransform* star =
            Box("VictoryStar" + std::to_string(i), screen, {0.5f, 1}, {120, 120}, {x, -240 + lift});
        Label(star, "Shadow", Utf8(icons::kStar), 112, WithAlpha(kShade, 0.35f))
            ->transform()
            ->SetLocalPosition({0, -6, 0});
        Text* face = Label(star, "Face", Utf8(icons::kStar), 112, Color::White());
        face->SetOutline(Darker(kGold, 0.55f), 4);
        cheer->stars[static_cast<std::size_t>(i)] = face;
        cheer->starRoots[static_cast<std::size_t>(i)] = star;
    }
    auto* title =
        AddLineText(Box("Title", screen, {0.5f, 1}, {1000, 140}, {0, -350}), "DONE!", 110, Color::White());
    title->SetOutline(Darker(kAccent, 0.55f), 7);
    title->SetShadow(WithAlpha(kShade, 0.45f), {0, -10}, 0.3f);
    cheer->title = title;
    RectTransform* pill = Box("Subtitle", screen, {0.5f, 1}, {560, 64}, {0, -452});
    Decor(pill, ShapeSprites::RoundedRect(32), WithAlpha(kShade, 0.78f), true);
    cheer->match = Label(pill, "Label", "Level complete", 40, Color::White());
}

// The bar towards the next shoe category. Its group is MetaProgressBar's parent: the controller
// hides the whole group once every category is owned.
void MetaBar(GameManager& gm, RectTransform* screen) {
    RectTransform* group = Box("MetaProgressGroup", screen, {0.5f, 1}, {860, 170}, {0, -560});
    Decor(Fill("Back", group), ShapeSprites::RoundedRect(44), WithAlpha(kPanel, 0.18f), true);
    RectTransform* gift = Box("Gift", group, {0, 0.5f}, {120, 120}, {85, 0});
    Decor(gift, ShapeSprites::Circle(128), kGold);
    Label(gift, "Icon", Utf8(icons::kGift), 58, Color::White())->SetOutline(Darker(kGold, 0.55f), 4);
    // White over the light, busy victory sky: a dark rim keeps it readable on the confetti.
    gm.MetaProgressPercentText =
        AddLineText(Box("MetaProgressPercentText", group, {0, 1}, {560, 60}, {170, -46}, {0, 0.5f}),
                    "New shoe! (0%)", 42, Color::White(), TextAnchor::MiddleLeft);
    gm.MetaProgressPercentText->SetOutline(WithAlpha(kShade, 0.85f), 4);
    const Vec2 track(640, 48);
    Decor(Box("Track", group, {0, 0}, track, {170, 44}, {0, 0.5f}), ShapeSprites::RoundedRect(24),
          WithAlpha(kShade, 0.45f), true);
    auto* fill = Decor(Box("MetaProgressBar", group, {0, 0}, track - Vec2(12), {176, 44}, {0, 0.5f}),
                       ShapeSprites::HorizontalGradient(kGold, kOrange), Color::White());
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    gm.MetaProgressBar = fill;
}

// The first-completion badge: a level finished for the first time pays its bonus instead of its
// value. It pops in from half its size as the rewards show.
void FirstTimeBadge(GameManager& gm, RectTransform* screen, float y) {
    RectTransform* badge = Box("Text30PercentGain", screen, {0.5f, 0}, {560, 88}, {0, y});
    badge->SetLocalEulerAngles({0, 0, 3});
    badge->SetLocalScale(Vec3(0.5f));
    Decor(badge, ShapeSprites::RoundedRect(44), kGold, true);
    Label(badge, "Label", Utf8(icons::kStar) + "  FIRST CLEAR BONUS", 40, kInk);
    gm.text30PercentGain = badge->gameObject()->AddComponent<CanvasGroup>();
}

// A reward button: an optional badge on its left, then the coin and the amount the controller
// writes into the label, centred together in the room the badge leaves.
Button* RewardButton(const std::string& name, RectTransform* screen, Vec2 size, float y, Color color,
                     const std::string& badge, Text** amount) {
    Button* b = PillButton(name, screen, {0.5f, 0}, size, {0, y}, color, "", amount);
    auto* rt = static_cast<RectTransform*>(b->transform());
    const float margin = 24, coin = size.y * 0.46f;
    float left = margin;
    if (!badge.empty()) {
        const Vec2 chip(190, size.y - 44);
        RectTransform* chipRt = Box("Badge", rt, {0, 0.5f}, chip, {28, 0}, {0, 0.5f});
        Decor(chipRt, ShapeSprites::RoundedRect(static_cast<int>(chip.y / 2)), WithAlpha(kShade, 0.25f),
              true);
        Label(chipRt, "Text", badge, size.y * 0.28f, Color::White());
        left = 28 + chip.x;
    }
    const float centre = (left + size.x - margin) / 2;
    Coin("Coin", rt, {0, 0.5f}, coin, {centre - coin * 0.95f, 0});
    static_cast<RectTransform*>((*amount)->transform())->Stretch(centre - coin * 0.15f, 0, margin, 0);
    (*amount)->SetAlignment(TextAnchor::MiddleLeft);
    return b;
}

// The turntable under the victory shoe: a drag on the shoe turns it, and let go it eases back.
// Its rest is a half turn (the turning control's rule), so the spot the shoe stands on turns the
// other half and the shoe comes up facing as it was painted. The box takes the press wherever the
// spinning, hopping shoe reaches.
Transform* ShoeTurntable() {
    GameObject* table = GameObject::Create("VictoryShoeTurntable");
    table->transform()->SetPosition(content::kShoeStagePosition + Vec3(0, 0.35f, 0));
    table->transform()->SetRotation(AngleAxis(180, kUp));
    table->SetTag(NewRotationMethod::AVATAR_TAG);
    // The turntable is what moves into the hop's band; the shoe's spot turns on it.
    table->AddComponent<VictoryFraming>();
    auto* box = table->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({2.4f, 1.3f, 2.4f});
    auto* turn = table->AddComponent<NewRotationMethod>();
    // No camera of the game scene is left untagged (see kOverlayCameraTag): the stage's it is.
    if (GameObject* main = GameObject::FindWithTag("MainCamera")) turn->cam = main->GetComponent<Camera>();
    turn->defaultAvatarRotation = Quat(0, 0, 0, 0);
    turn->slowSpeedRotation = 3.f;
    turn->speedRotation = 0.6f;
    GameObject* spot = GameObject::Create("Position3DShoes", table->transform());
    spot->transform()->SetLocalRotation(AngleAxis(180, kUp));
    return spot->transform();
}

void Rewards(GameManager& gm, RectTransform* screen) {
    const Vec2 simple(440, 116), twice(680, 176);
    const float simpleY = kBannerReserve + 50 + simple.y / 2,
                twiceY = simpleY + simple.y / 2 + 44 + twice.y / 2;
    Text* amount = nullptr;
    Button* doubled =
        RewardButton("ButtonRewardDouble", screen, twice, twiceY, kGreen,
                     Utf8(icons::kVideo) + " x" + std::to_string(gm.multiplicatorReward), &amount);
    gm.ButtonRewardDouble = doubled;
    gm.textButtonRewardDouble = amount;
    gm.ButtonRewardDoubleCanvasGroup = doubled->gameObject()->AddComponent<CanvasGroup>();
    Button* simpleButton = RewardButton("ButtonRewardSimple", screen, simple, simpleY, kPanel, "", &amount);
    // Ink on the white face: the plain reward is the quieter choice.
    amount->SetColor(kInk);
    amount->SetShadow(Color(0, 0, 0, 0), {0, 0});
    gm.ButtonRewardSimple = simpleButton;
    gm.textButtonRewardSimple = amount;
    gm.ButtonRewardSimpleCanvasGroup = simpleButton->gameObject()->AddComponent<CanvasGroup>();
    // A sticker on the top edge of the multiplied reward, leaving the middle to the shoe.
    FirstTimeBadge(gm, screen, twiceY + twice.y / 2 + 14);
}

} // namespace

void BuildVictoryScreen(GameManager& gm, const GameCanvas& ui) {
    gm.position3DShoes = ShoeTurntable();

    RectTransform* screen = Fill("VictoryScreenPanel", ui.root);
    // Takes every press, so the game view under it cannot be used while it shows.
    AddImage(screen, nullptr, Color(1, 1, 1, 0));
    Shades(screen);
    // What it says and offers keeps to the safe area, clear of a notch and of the banner over
    // the home indicator; the shades reach the screen's edges.
    RectTransform* safe = Fill("SafeArea", screen);
    safe->gameObject()->AddComponent<SafeAreaFitter>();
    Cheer(gm, safe);
    MetaBar(gm, safe);
    Rewards(gm, safe);
    auto* hide = screen->gameObject()->AddComponent<ActiveOnShow>();
    for (const auto& b : {gm.buttonOpenShop, gm.buttonPlayRandomLevel})
        if (b) hide->targets.emplace_back(b->gameObject());
    // Saved hidden: the finish shows it.
    screen->gameObject()->SetActive(false);
    gm.VictoryScreenPanel = screen->gameObject();
}

} // namespace scenes
