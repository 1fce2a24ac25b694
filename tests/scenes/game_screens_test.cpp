// The screens of the game scene as the player meets them: the victory screen and the new-shoe
// popup give the victory sequence everything it uses, nothing of the UI sits where the ad
// banner goes, the victory screen hides what it covers, and the stage is framed by the shoe's
// width on every aspect.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameSceneFixture.h"
#include "game_controls/PartEndCue.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/MeshFilter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Selectable.h"
#include "scene_controls/ScreenAnchorFollower.h"
#include "scenes/UiKit.h"

namespace smtest {
namespace {

class GameScreensTest : public GameSceneTest {
protected:
    void SetUp() override {
        cat = TestCategory("Cat_S", TypeOfShoes::Tiger,
                           {TestLevel("S0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})});
        Load({cat});
    }
    static bool Under(const engine::Transform* t, const engine::Ref<engine::GameObject>& root) {
        for (; t; t = t->parent())
            if (root && t == root->transform()) return true;
        return false;
    }
    static bool FollowsCounter(const newScripts::GameManager& g) {
        auto* f =
            g.targetParticle ? g.targetParticle->gameObject()->GetComponent<ScreenAnchorFollower>() : nullptr;
        return f && Under(f->anchor.get(), g.coinGo);
    }
    CategoriePtr cat;
};

TEST_F(GameScreensTest, TheVictoryScreenAndThePopupProvideEverythingTheVictorySequenceUses) {
    auto& g = gm();
    // The new-shoe popup's contents come the first time it opens; the controller's own call,
    // as it makes before opening it, brings them here.
    g.EnsureMetaPopUp();
    const engine::Ref<engine::GameObject> popup(g.MetaPopUp ? g.MetaPopUp->gameObject() : nullptr);
    const struct {
        const char* field;
        bool present, onItsScreen;
    } cases[] = {
        {"MetaProgressBar", bool(g.MetaProgressBar),
         Under(g.MetaProgressBar.get() ? g.MetaProgressBar->transform() : nullptr, g.VictoryScreenPanel)},
        {"MetaProgressPercentText", bool(g.MetaProgressPercentText), bool(g.MetaProgressPercentText)},
        {"levelCountText", bool(g.levelCountText), true},
        {"position3DShoes", bool(g.position3DShoes), true},
        {"ButtonRewardDouble", bool(g.ButtonRewardDouble),
         Under(g.ButtonRewardDouble.get() ? g.ButtonRewardDouble->transform() : nullptr,
               g.VictoryScreenPanel)},
        {"ButtonRewardSimple", bool(g.ButtonRewardSimple),
         Under(g.ButtonRewardSimple.get() ? g.ButtonRewardSimple->transform() : nullptr,
               g.VictoryScreenPanel)},
        {"ButtonRewardDoubleCanvasGroup", bool(g.ButtonRewardDoubleCanvasGroup), true},
        {"ButtonRewardSimpleCanvasGroup", bool(g.ButtonRewardSimpleCanvasGroup), true},
        {"textButtonRewardDouble", bool(g.textButtonRewardDouble), true},
        {"textButtonRewardSimple", bool(g.textButtonRewardSimple), true},
        {"text30PercentGain", bool(g.text30PercentGain),
         Under(g.text30PercentGain.get() ? g.text30PercentGain->transform() : nullptr, g.VictoryScreenPanel)},
        {"coinsText", bool(g.coinsText), true},
        // A world point kept under the coin counter, where the 3D coins land.
        {"targetParticle", bool(g.targetParticle), FollowsCounter(g)},
        {"Radial", bool(g.Radial), Under(g.Radial.get(), popup)},
        {"MetaSpawnPoint", bool(g.MetaSpawnPoint), Under(g.MetaSpawnPoint.get(), popup)},
        {"ButtonMetaReward", bool(g.ButtonMetaReward),
         Under(g.ButtonMetaReward.get() ? g.ButtonMetaReward->transform() : nullptr, popup)},
        {"ButtonMetaLoseIt", bool(g.ButtonMetaLoseIt),
         Under(g.ButtonMetaLoseIt.get() ? g.ButtonMetaLoseIt->transform() : nullptr, popup)},
        {"ButtonMetaRewardCanvasGroup", bool(g.ButtonMetaRewardCanvasGroup), true},
        {"ButtonMetaLoseItCanvasGroup", bool(g.ButtonMetaLoseItCanvasGroup), true},
        {"lockMaterial", g.lockMaterial && g.lockMaterial->shader() == engine::ShaderKind::Lock, true},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.present) << c.field;
        EXPECT_TRUE(c.onItsScreen) << c.field << " is not on its screen";
    }
    // The whole bar group hides once every category is owned: the label goes with the bar.
    ASSERT_TRUE(g.MetaProgressBar && g.MetaProgressPercentText);
    EXPECT_EQ(g.MetaProgressPercentText->transform()->parent(), g.MetaProgressBar->transform()->parent());
    // The fading groups are the buttons' own, so a fade reaches the whole button.
    EXPECT_EQ(g.ButtonRewardDoubleCanvasGroup->gameObject(), g.ButtonRewardDouble->gameObject());
    EXPECT_EQ(g.ButtonMetaLoseItCanvasGroup->gameObject(), g.ButtonMetaLoseIt->gameObject());
    // The preview on layer 5 is drawn over the UI by a camera that sees only it.
    bool previewCamera = false;
    for (auto* cam : world().FindObjectsOfType<engine::Camera>())
        previewCamera |= cam->cullingMask() == (1u << 5) && cam->depth() > 50;
    EXPECT_TRUE(previewCamera);
}

// Every way the new-shoe popup comes up makes its contents once, before it is first drawn, with
// its buttons working: the controller's full meta bar, and its object shown by anything else.
TEST_F(GameScreensTest, TheNewShoePopupIsMadeTheFirstTimeItOpensByAnyRoute) {
    const auto countNamed = [this](const std::string& name) {
        int n = 0;
        for (auto* b : world().FindObjectsOfType<engine::Button>())
            n += b->gameObject()->name() == name;
        return n;
    };
    enum class Route { MetaBarFull, ShownDirectly };
    for (Route route : {Route::MetaBarFull, Route::ShownDirectly}) {
        SCOPED_TRACE(route == Route::MetaBarFull ? "the meta bar" : "shown directly");
        Load({cat,
              TestCategory("Cat_L", TypeOfShoes::Murica,
                           {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false)});
        auto& g = gm();
        ASSERT_TRUE(g.MetaPopUp);
        EXPECT_FALSE(g.ButtonMetaReward) << "made with the scene";
        EXPECT_EQ(countNamed("ButtonMetaLoseIt"), 0);
        if (route == Route::MetaBarFull) {
            g.metaCategorie = g.categories.back();
            g.OnFillMetaProgressCompleted(true);
        } else {
            g.MetaPopUp->gameObject()->SetActive(true);
        }
        Step();
        ASSERT_TRUE(g.ButtonMetaLoseIt && g.ButtonMetaReward && g.MetaSpawnPoint && g.Radial);
        EXPECT_TRUE(g.MetaPopUp->gameObject()->activeInHierarchy());
        g.EnsureMetaPopUp(); // a second ask makes nothing more
        EXPECT_EQ(countNamed("ButtonMetaLoseIt"), 1);
        EXPECT_EQ(countNamed("ButtonMetaReward"), 1);
        // The controller listens to the buttons made late: losing the offer restarts the bar.
        g.CurrentMetaEarn(0.5f);
        g.ButtonMetaLoseIt->onClick.Invoke();
        EXPECT_EQ(g.CurrentMetaEarn(), 0.f);
    }
}

TEST_F(GameScreensTest, NothingOfTheUiSitsInTheBannerStripOnAnyScreen) {
    engine::Canvas* canvas = nullptr;
    for (auto* c : world().FindObjectsOfType<engine::Canvas>())
        if (c->gameObject()->name() == "GameCanvas") canvas = c;
    ASSERT_NE(canvas, nullptr);
    for (const auto& [w, h] :
         {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{720, 1280}, std::pair{1200, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        world().input().SetScreenSize(w, h);
        Step();
        const float scale = canvas->scaleFactor(), strip = scenes::kBannerReserve * scale;
        const float screenWidth = static_cast<float>(w);
        EXPECT_GE(strip, engine::AdsSdk::BannerHeightPixels(w)) << "the strip must cover the banner";
        int checked = 0;
        // Hidden screens too (victory, popup, colour panel): each shows at some point.
        for (auto* graphic : canvas->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
            const auto corners = static_cast<engine::RectTransform*>(graphic->transform())->GetWorldCorners();
            float bottom = corners[0].y, left = corners[0].x, right = corners[0].x;
            for (const auto& p : corners) {
                bottom = std::min(bottom, p.y);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
            // Backdrops as wide as the screen (shades, dims, press blockers) may reach the edge.
            if (right - left >= screenWidth - 1) continue;
            // What a mask clips (the level popup's pages scrolled out of view) is never drawn.
            bool clippedAway = false;
            for (auto* t = graphic->transform()->parent(); t; t = t->parent()) {
                if (!t->gameObject()->GetComponent<engine::RectMask2D>()) continue;
                const auto mask = static_cast<engine::RectTransform*>(t)->GetWorldCorners();
                float maskBottom = mask[0].y, top = corners[0].y;
                for (const auto& p : mask)
                    maskBottom = std::min(maskBottom, p.y);
                for (const auto& p : corners)
                    top = std::max(top, p.y);
                clippedAway |= top <= maskBottom;
                bottom = std::max(bottom, maskBottom);
            }
            if (clippedAway) continue;
            ++checked;
            EXPECT_GE(bottom, strip - 0.5f) << graphic->gameObject()->name();
        }
        EXPECT_GT(checked, 100);
    }
}

TEST_F(GameScreensTest, TheVictoryScreenHidesTheButtonsItCoversAndKeepsTheCoinCounter) {
    Play(cat);
    Step();
    RunPart(1.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    EXPECT_TRUE(gm().VictoryScreenPanel->activeInHierarchy());
    EXPECT_FALSE(gm().buttonOpenShop->gameObject()->activeSelf());
    EXPECT_FALSE(gm().buttonPlayRandomLevel->gameObject()->activeSelf());
    EXPECT_TRUE(gm().coinGo->activeInHierarchy()) << "the coins fly to it";
}

TEST_F(GameScreensTest, TheRestingScreenShowsAShoeAndThePlayTagUntilALevelBringsTheMatchCard) {
    engine::GameObject* shoe = engine::GameObject::Find("RestingShoe");
    engine::GameObject* tag = engine::GameObject::Find("PlayTag");
    ASSERT_TRUE(shoe && tag);
    EXPECT_TRUE(shoe->activeInHierarchy());
    EXPECT_TRUE(tag->activeInHierarchy());
    EXPECT_FALSE(gm().m_matchPanel->activeInHierarchy()) << "no empty target before a level";
    // The tag is part of the button: a press on it starts a level.
    EXPECT_EQ(tag->transform()->parent(), gm().buttonPlayRandomLevel->transform());
    gm().buttonPlayRandomLevel->Press();
    Step();
    EXPECT_TRUE(gm().m_matchPanel->activeInHierarchy());
    EXPECT_FALSE(shoe->activeInHierarchy());
    EXPECT_FALSE(tag->activeInHierarchy());
    for (auto& star : gm().stars)
        EXPECT_EQ(star->image->color(), star->initialColor) << "unlit as the card first shows";
}

// The end of a part's path is told at once, while the finger is still down, and only once; the
// part is finished by the release, as before.
TEST_F(GameScreensTest, TheEndOfAPartsPathIsCuedWhileHeldAndThePartStillEndsAtTheRelease) {
    auto two = TestCategory(
        "Cat_T", TypeOfShoes::Tiger,
        {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}, {selectColors::Blue, 1.f}})});
    Load({two});
    Play(two);
    Step();
    const auto cues = world().FindObjectsOfType<PartEndCue>();
    ASSERT_EQ(cues.size(), 1u);
    ASSERT_TRUE(cues[0]->tick);
    engine::GameObject* tick = cues[0]->tick->gameObject();
    const engine::Color red =
        part(0).PartColor->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    Press();
    pulses().clear();
    bool flashed = false;
    while (part(0).currentPositionInPath < gm().currentPath->length()) {
        EXPECT_FALSE(tick->activeSelf()) << "not before the end";
        Step();
    }
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_EQ(std::count(pulses().begin(), pulses().end(), engine::HapticPulse::Light), 1);
    for (int i = 0; i < 30; ++i) {
        Step();
        flashed |= part(0).PartColor->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color() != red;
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(part(0).PartColor->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color(), red)
        << "the flash ends at the part's own colour";
    EXPECT_EQ(std::count(pulses().begin(), pulses().end(), engine::HapticPulse::Light), 1) << "once";
    EXPECT_FALSE(part(0).isFinish);
    EXPECT_EQ(gm().currentColor, 0);
    Release();
    EXPECT_TRUE(part(0).isFinish);
    EXPECT_EQ(gm().currentColor, 1);
    Step(60);
    EXPECT_FALSE(tick->activeSelf()) << "gone by itself";
    // The last part's tick goes with the level, not over the victory screen.
    RunPart(1.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    Step();
    EXPECT_FALSE(tick->activeSelf());
}

// The real shoes, as wide on the screen from a 4:3 tablet to a 21:9 phone, clear of the side
// buttons and of the screen's left edge.
class StageFramingTest : public GameSceneTest {
protected:
    void SetUp() override {
        content_ = DefaultGameContent();
        world().RegisterScene(0, "game", [this] { BuildGameScene(content_); });
        world().LoadSceneNow(0);
        Step();
        FindCamera();
    }
    void FindCamera() {
        cam = nullptr;
        for (auto* c : world().FindObjectsOfType<engine::Camera>())
            if (c->gameObject()->name() == "Main Camera") cam = c;
        ASSERT_NE(cam, nullptr);
    }
    struct Span {
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    };
    // The screen extent, in pixels, of every mesh vertex under root.
    Span ScreenSpan(engine::GameObject* root) const {
        Span s;
        for (auto* filter : root->GetComponentsInChildren<engine::MeshFilter>(false)) {
            if (!filter->mesh || !filter->gameObject()->GetComponent<engine::MeshRenderer>()) continue;
            for (const engine::Vec3& p : filter->mesh->positions) {
                const engine::Vec3 at = cam->WorldToScreenPoint(filter->transform()->TransformPoint(p));
                s.left = std::min(s.left, at.x);
                s.right = std::max(s.right, at.x);
                s.bottom = std::min(s.bottom, at.y);
                s.top = std::max(s.top, at.y);
            }
        }
        return s;
    }
    engine::Camera* cam = nullptr;
};

TEST_F(StageFramingTest, TheShoeFillsTheSameShareOfTheScreenWidthOnEveryAspect) {
    const std::pair<int, int> screens[] = {
        {1536, 2048}, {1080, 1920}, {720, 1280}, {1080, 2400}, {1080, 2520}};
    // One level of each shoe kind in the first categories: the widest and the narrowest lasts.
    for (std::size_t c = 0; c < gm().categories.size() && c < 6; ++c) {
        Play(gm().categories[c]);
        Step();
        for (const auto& [w, h] : screens) {
            SCOPED_TRACE(gm().categories[c]->name() + " at " + std::to_string(w) + "x" + std::to_string(h));
            world().input().SetScreenSize(w, h);
            Step();
            const auto [left, right, bottom, top] = ScreenSpan(gm().currentLevel->gameObject());
            const float width = static_cast<float>(w);
            EXPECT_GT((right - left) / width, 0.62f) << "the shoe fills most of the width";
            EXPECT_LT((right - left) / width, 0.80f);
            EXPECT_GT(left / width, 0.04f) << "the toe stays on the screen";
            const auto corners =
                static_cast<engine::RectTransform*>(gm().buttonShowLevel->transform())->GetWorldCorners();
            EXPECT_LT(right, corners[0].x) << "the heel stays clear of the side buttons";
        }
    }
}

// Nothing the player paints goes under the column of round buttons on the right: over every path
// of every level, played to its end, neither the brush's point nor any point of the shoe (its
// heel included, however the shoe turns) lies under one of the buttons, or under a fourth button
// stacked on top of them.
TEST_F(StageFramingTest, NeitherTheBrushNorTheShoePassesUnderTheSideButtons) {
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& [w, h] : screens) {
        world().input().SetScreenSize(w, h);
        Step();
        // The column: the buttons' rectangles, and one more step above the top one.
        std::vector<std::array<float, 4>> buttons; // left, bottom, right, top
        for (const auto& b : {gm().buttonPlayRandomLevel, gm().buttonOpenShop, gm().buttonShowLevel}) {
            const auto c = static_cast<engine::RectTransform*>(b->transform())->GetWorldCorners();
            buttons.push_back({c[0].x, c[0].y, c[2].x, c[2].y});
        }
        ASSERT_EQ(buttons.size(), 3u);
        const float step = buttons[1][1] - buttons[0][1];
        buttons.push_back({buttons[2][0], buttons[2][1] + step, buttons[2][2], buttons[2][3] + step});
        // Touching counts: a hundredth of the width around each button.
        const float margin = 0.01f * static_cast<float>(w);
        const auto under = [&](engine::Vec3 at) {
            for (const auto& r : buttons)
                if (at.z > 0 && at.x >= r[0] - margin && at.x <= r[2] + margin && at.y >= r[1] - margin &&
                    at.y <= r[3] + margin)
                    return true;
            return false;
        };
        const std::size_t categories = gm().categories.size();
        for (std::size_t c = 0; c < categories; ++c)
            for (std::size_t i = 0; i < gm().categories[c]->levels.size(); ++i) {
                // Each level from a fresh scene, as a reload after a victory brings it.
                world().LoadSceneNow(0);
                Step();
                FindCamera();
                const CategoriePtr cat = gm().categories[c];
                Play(cat, static_cast<int>(i));
                Step();
                ASSERT_TRUE(gm().currentLevel);
                const std::string where = cat->name() + " level " + std::to_string(i) + " at " +
                                          std::to_string(w) + "x" + std::to_string(h);
                int brushUnder = 0, shoeUnder = 0;
                for (std::size_t p = 0; p < gm().currentLevel->part.size() && !gm().isLevelCompleted; ++p) {
                    PointerDown({w * 0.4f, h * 0.5f});
                    // The brush runs 5 path units a second; every path is shorter than 40.
                    engine::Vec3 last{-1e9f};
                    for (int t = 0; t < 90; ++t) {
                        Step(1, 0.1f);
                        const engine::Vec3 at = gm().brush->position();
                        brushUnder += under(cam->WorldToScreenPoint(at)) ? 1 : 0;
                        if (t % 3 == 0)
                            for (auto* filter :
                                 gm().currentLevel->gameObject()->GetComponentsInChildren<engine::MeshFilter>(
                                     false)) {
                                const auto& points = filter->mesh->positions;
                                for (std::size_t k = 0; k < points.size(); k += 5)
                                    shoeUnder += under(cam->WorldToScreenPoint(
                                                     filter->transform()->TransformPoint(points[k])))
                                                     ? 1
                                                     : 0;
                            }
                        if (glm::length(at - last) < 1e-5f && t > 2) break;
                        last = at;
                    }
                    PointerUp({w * 0.4f, h * 0.5f});
                    Step();
                }
                EXPECT_EQ(brushUnder, 0) << where << ": the brush went under a side button";
                EXPECT_EQ(shoeUnder, 0) << where << ": the shoe went under a side button";
            }
    }
}

// The finished shoe grows and hops as the victory screen comes in: all the way it stays inside
// the screen, below the meta bar and above the rewards.
TEST_F(StageFramingTest, TheVictoryShoeHopsBetweenTheMetaBarAndTheRewardsOnEveryAspect) {
    const std::pair<int, int> screens[] = {{1536, 2048}, {1080, 1920}, {1080, 2400}, {1080, 2520}};
    for (const auto& [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        world().input().SetScreenSize(w, h);
        world().LoadSceneNow(0);
        Step();
        FindCamera();
        Play(gm().categories[0]);
        Step();
        gm().FinishPainting();
        const auto bottomOf = [](const engine::Transform* t) {
            float y = 1e9f;
            for (const auto& p : static_cast<const engine::RectTransform*>(t)->GetWorldCorners())
                y = std::min(y, p.y);
            return y;
        };
        const auto topOf = [](const engine::Transform* t) {
            float y = -1e9f;
            for (const auto& p : static_cast<const engine::RectTransform*>(t)->GetWorldCorners())
                y = std::max(y, p.y);
            return y;
        };
        Span widest;
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            ASSERT_TRUE(gm().Shoes3DVictory);
            const Span s = ScreenSpan(gm().Shoes3DVictory.get());
            widest.left = std::min(widest.left, s.left);
            widest.right = std::max(widest.right, s.right);
            widest.top = std::max(widest.top, s.top);
            widest.bottom = std::min(widest.bottom, s.bottom);
        }
        EXPECT_GT(widest.left, 0.f);
        EXPECT_LT(widest.right, static_cast<float>(w));
        EXPECT_LT(widest.top, bottomOf(gm().MetaProgressBar->transform()->parent())) << "under the meta bar";
        EXPECT_GT(widest.bottom, topOf(gm().ButtonRewardDouble->transform())) << "over the rewards";
    }
}

} // namespace
} // namespace smtest
