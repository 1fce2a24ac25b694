// The daily reward popup: a card with the run's day tiles (days 1 to 6 in two rows, the big
// prize's day alone in the third beside what it promises), the waiting time, and the claim or
// close button; over it, the big-prize panel with the prize's model spinning over light rays.
// The popup and its scheduler sit on one object that stays active while the card is hidden.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "content/tables/DailyRewards.h"
#include "core/GameManager.h"
#include "game_controls/HoldGameInput.h"
#include "menus/DailyRewardUI.h"
#include "menus/DailyRewards.h"
#include "menus/DailyRewardsInterface.h"
#include "platform/render/Camera.h"
#include "platform/scene/BuiltOnFirstUse.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ShapeSprites.h"
#include "scenes/CoinBursts.h"
#include "scenes/Screens.h"
#include "scenes/ShowcaseStage.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Vec2 kTile{250, 270};
constexpr float kGap = 30;
// Canvas units per shoe unit, as the new-shoe popup shows its preview.
constexpr float kPrizeScale = 300;
// A tile still to come: the reward picture's tint, taken as the tile's background.
constexpr Color kTileUnclaimed{0.94f, 0.93f, 0.98f, 1.f};
constexpr Color kTileClaim{1.f, 0.86f, 0.45f, 1.f};

Color32 ToColor32(Color c) {
    const auto b = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Blends c over the texel with coverage a (0..1).
void Blend(Texture2D& t, int x, int y, Color c, float a) {
    if (a <= 0.f) return;
    const Color32 d = t.GetPixel(x, y);
    const float da = d.a / 255.f, oa = a + da * (1.f - a);
    const auto mix = [&](float s, std::uint8_t dv) {
        return oa > 0 ? (s * a + dv / 255.f * da * (1.f - a)) / oa : 0.f;
    };
    t.SetPixel(x, y, ToColor32({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa}));
}

// A coin seen from the front, lit from the top left, with a soft edge.
void PaintCoin(Texture2D& t, float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::sqrt(dx * dx + dy * dy);
            const float cover = std::clamp(r - d, 0.f, 1.f);
            const float k = d / r;
            Color c = k > 0.82f ? Darker(kGold, 0.8f)
                                : (std::abs(k - 0.62f) < 0.07f ? Darker(kGold, 0.88f) : kGold);
            if (k <= 0.82f)
                c = Color(std::min(1.f, c.r + 0.1f * (dy - dx) / r), c.g + 0.08f * (dy - dx) / r, c.b, 1);
            Blend(t, x, y, c, cover);
        }
}

// Painted once per run and kept, as the UI's shapes are: every scene reload builds the popup
// again, and painting its pictures each time was most of a reload's cost.
SpritePtr Picture(const char* name, int w, int h, const std::function<void(Texture2D&)>& paint) {
    static std::map<std::string, SpritePtr> painted;
    SpritePtr& sprite = painted[name];
    if (sprite) return sprite;
    auto t = std::make_shared<Texture2D>(w, h);
    t->name = name;
    t->Fill({0, 0, 0, 0});
    paint(*t);
    sprite = Sprite::Create(t, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    return sprite;
}

SpritePtr RewardPicture(content::RewardSprite which) {
    switch (which) {
    case content::RewardSprite::Coins:
        return Picture("DailyCoins", 128, 128, [](Texture2D& t) { PaintCoin(t, 64, 64, 50); });
    case content::RewardSprite::CoinPile:
        return Picture("DailyCoinPile", 128, 128, [](Texture2D& t) {
            PaintCoin(t, 42, 46, 34);
            PaintCoin(t, 86, 46, 34);
            PaintCoin(t, 64, 84, 36);
        });
    case content::RewardSprite::MysteryShoe:
        break;
    }
    return Picture("DailyMysteryShoe", 128, 128, [](Texture2D& t) { PaintCoin(t, 64, 64, 20); });
}

// The big prize's tile: violet with light stripes and a wrapped gift in the middle.
SpritePtr MysteryLoot() {
    return Picture("MysteryLoot", static_cast<int>(kTile.x), static_cast<int>(kTile.y), [](Texture2D& t) {
        const int w = t.width(), h = t.height();
        const float r = 36;
        const Color violet{0.80f, 0.76f, 1.f, 1.f}, stripe{0.72f, 0.67f, 1.f, 1.f};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rounded corners with a one-texel soft edge.
                const float qx = std::max({r - (x + 0.5f), (x + 0.5f) - (w - r), 0.f});
                const float qy = std::max({r - (y + 0.5f), (y + 0.5f) - (h - r), 0.f});
                const float cover = std::clamp(r - std::sqrt(qx * qx + qy * qy), 0.f, 1.f);
                Blend(t, x, y, ((x + y) / 26) % 2 ? stripe : violet, cover);
            }
        // The gift, between the day and the unit (texel row 0 is the bottom).
        const float cx = w * 0.5f, cy = h * 0.46f, half = 48;
        for (int y = static_cast<int>(cy - half); y < static_cast<int>(cy + half * 0.7f); ++y)
            for (int x = static_cast<int>(cx - half); x < static_cast<int>(cx + half); ++x) {
                const bool ribbon =
                    std::abs(x + 0.5f - cx) < 11 || std::abs(y + 0.5f - (cy - half * 0.05f)) < 11;
                Blend(t, x, y, ribbon ? kPink : kGold, 1);
            }
        PaintCoin(t, cx - 22, cy + half * 0.7f + 14, 20);
        PaintCoin(t, cx + 22, cy + half * 0.7f + 14, 20);
    });
}

PrefabPtr DayTile(const SpritePtr& mystery) {
    return MakePrefab("DailyRewardTile", [mystery](Transform* parent) {
        RectTransform* rt = Box("DailyRewardTile", parent, {0.5f, 0.5f}, kTile, {0, 0});
        auto* tile = rt->gameObject()->AddComponent<DailyRewardUI>();
        tile->imageRewardBackground =
            Decor(Fill("Background", rt), ShapeSprites::RoundedRect(36), kTileUnclaimed, true);
        tile->textDay = Label(Box("Day", rt, {0.5f, 1}, {kTile.x, 60}, {0, -40}), "Label", "Day", 40, kInk);
        tile->imageReward =
            Decor(Box("Reward", rt, {0.5f, 0.5f}, {130, 130}, {0, 4}), nullptr, kTileUnclaimed);
        // Units are words and may be long: they shrink to the tile rather than run past it.
        auto* amount = AddText(Box("Amount", rt, {0.5f, 0}, {kTile.x - 24, 60}, {0, 42}), "", 40, kInk);
        amount->SetAlignment(TextAnchor::MiddleCenter);
        amount->SetResizeTextForBestFit(true);
        amount->SetResizeTextMinSize(24);
        amount->SetResizeTextMaxSize(40);
        tile->textReward = amount;
        tile->colorClaim = kTileClaim;
        RectTransform* tick = Box("Claimed", rt, {1, 1}, {64, 64}, {-30, -30});
        Decor(tick, ShapeSprites::Circle(128), kGreen);
        Label(tick, "Icon", Utf8(icons::kCheck), 34, Color::White());
        tick->gameObject()->SetActive(false);
        tile->claimedMark = tick->gameObject();
        tile->mysteryLoot = mystery;
        return rt->gameObject();
    });
}

// Day tiles in three columns; the row of the big prize's day holds its promise beside it.
GridLayoutGroup* Days(RectTransform* card) {
    const Vec2 size{3 * kTile.x + 2 * kGap, 3 * kTile.y + 2 * kGap};
    RectTransform* days = Box("Days", card, {0.5f, 1}, size, {0, -180 - size.y / 2});
    auto* grid = days->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kTile);
    grid->SetSpacing({kGap, kGap});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    RectTransform* promise = Box("Promise", card, {0.5f, 1}, {2 * kTile.x + kGap, kTile.y},
                                 {kTile.x / 2 + kGap / 2, -180 - size.y + kTile.y / 2});
    Decor(Fill("Back", promise), ShapeSprites::RoundedRect(36), kTrack, true);
    auto* title = Label(Box("Title", promise, {0.5f, 1}, {480, 70}, {0, -80}), "Label", "DAY 7", 52, kAccent);
    title->SetOutline(Color::White(), 3);
    auto* text = AddText(Box("Text", promise, {0.5f, 0}, {460, 140}, {0, 90}),
                         "Come back every day to win a new shoe!", 38, kInk);
    text->SetAlignment(TextAnchor::MiddleCenter);
    return grid;
}

// The big prize's dim, card, stage and collect button, made the first time it shows
// (BuiltOnFirstUse): a big-prize day is one day of seven.
void BigPrizeContents(DailyRewardsInterface& popup, RectTransform* panel) {
    AddImage(Box("Dim", panel, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.6f));
    // Its ribbon lies over the popup's own, which would otherwise peek out behind it.
    RectTransform* card = Card("Card", panel, {0.5f, 0.5f}, {940, 1280}, {0, 80}, 56);
    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {720, 150}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(75), kPink, true);
    Label(ribbon, "Title", "BIG PRIZE!", 84, Color::White())->SetOutline(Darker(kPink, 0.6f), 5);
    const ShowcaseStage shown = BuildShowcaseStage(card, {.spawnName = "BigPriceSpawnPoint",
                                                          .size = {860, 760},
                                                          .position = {0, -470},
                                                          .glowCentre = Color(1.f, 0.95f, 0.8f, 1.f),
                                                          .shoeScale = kPrizeScale});
    popup.Radial = shown.rays;
    popup.BigPriceSpawnPoint = shown.spawn;
    AddLineText(Box("Caption", card, {0.5f, 0}, {860, 70}, {0, 320}), "A new shoe is yours!", 50, kInk);
    Button* collect =
        PillButton("ButtonCloseBigPrice", card, {0.5f, 0}, {600, 160}, {0, 150}, kGreen, "COLLECT");
    popup.ButtonCloseBigPrice = collect;
    popup.ButtonCloseCanvasGroup = collect->gameObject()->AddComponent<CanvasGroup>();
}

void BigPrizePanel(DailyRewardsInterface& popup, RectTransform* canvas) {
    RectTransform* panel = Fill("BigPrice", canvas);
    popup.BigPrice = panel->gameObject()->AddComponent<CanvasGroup>();
    BuiltOnFirstUse::Give(panel, &popup, [](DailyRewardsInterface& owner, RectTransform* root) {
        BigPrizeContents(owner, root);
        owner.BindBigPrice();
    });
}

} // namespace

void BuildDailyRewardPopup(GameManager& gm, const GameCanvas& ui) {
    RectTransform* root = Fill("DailyReward", ui.root);
    // The scheduler first: the popup takes it from its own object when it wakes.
    auto* scheduler = root->gameObject()->AddComponent<DailyRewards>();
    for (const content::DailyRewardDef& def : content::DailyRewardTable())
        scheduler->rewards.push_back({def.unit, def.amount, RewardPicture(def.sprite)});
    auto* popup = root->gameObject()->AddComponent<DailyRewardsInterface>();
    gm.dailyReward = root->gameObject();

    RectTransform* canvas = Fill("DailyRewardCanvas", root);
    popup->canvas = canvas;
    canvas->gameObject()->AddComponent<HoldGameInput>();
    // Takes every press meant for the game under it.
    AddImage(Box("Dim", canvas, {0.5f, 0.5f}, {6000, 8000}, {0, 0}), nullptr, WithAlpha(kShade, 0.72f));
    RectTransform* card = Card("Card", canvas, {0.5f, 0.5f}, {960, 1400}, {0, 20}, 56);
    RectTransform* ribbon = Box("Ribbon", card, {0.5f, 1}, {700, 140}, {0, 0});
    Decor(ribbon, ShapeSprites::RoundedRect(70), kGold, true);
    Label(ribbon, "Title", "DAILY REWARD", 76, Color::White())->SetOutline(Darker(kGold, 0.6f), 5);

    popup->dailyRewardsGroup = Days(card);
    popup->dailyRewardTemplate = DayTile(MysteryLoot());
    auto* due = AddText(Box("TextTimeDue", card, {0.5f, 0}, {900, 100}, {0, 250}), "", 38, kInk);
    due->SetAlignment(TextAnchor::MiddleCenter);
    popup->textTimeDue = due;
    popup->buttonClaim =
        PillButton("ButtonDailyClaim", card, {0.5f, 0}, {560, 150}, {0, 120}, kGreen, "CLAIM");
    popup->buttonClose =
        PillButton("ButtonDailyClose", card, {0.5f, 0}, {560, 150}, {0, 120}, kAccent, "CLOSE");
    // The way out at every moment, claimable reward or not: the claim button and the close
    // button share their place below.
    RoundButton("ButtonDailyDismiss", card, {1, 1}, {-30, -30}, 104, kPanel, icons::kClose, kInk)
        ->onClick.AddListener([self = Ref<DailyRewardsInterface>(popup)] {
            if (self) self->Close();
        });
    popup->particleCoin = CoinBurstPrefab(false);
    popup->target = gm.targetParticle;
    BigPrizePanel(*popup, canvas);
    // Draws the big prize's model over the game canvas, lined up with it.
    BuildShowcaseCamera(ui.canvas, "DailyPrizeCamera", DailyRewardsInterface::kPrizeLayer);
}

} // namespace scenes
