// The victory sequence in the real scene: the meta bar leading to the new-shoe popup, the
// popup's offer taken or lost, the two rewards, the coin burst that loads the next level, and
// what is in the store right after a finish and a payment.
#include <functional>
#include <memory>

#include "core/GameSceneFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "scene_controls/particleAttractorMove.h"

namespace smtest {
namespace {

using newScripts::GameManager;

// A coin burst that stops by itself after 1.7 s, so its call-back comes 2.2 s after the payment.
engine::PrefabPtr TestBurst(const std::string& name) {
    return engine::MakePrefab(name, [name](Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        engine::ParticleSystemDef def;
        def.main.duration = 0.2f;
        def.main.loop = false;
        def.main.startLifetime = 1.5f;
        def.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        def.emission.rateOverTime = 0;
        def.emission.bursts = {{0.f, 12}};
        go->AddComponent<engine::ParticleSystem>(def);
        go->AddComponent<particleAttractorMove>();
        return go;
    });
}

// The new shoe's preview: a shoe with a part and a lace under it.
engine::PrefabPtr TestPreview() {
    return engine::MakePrefab("Preview", [](Transform* parent) {
        GameObject* go = GameObject::Create("Preview", parent);
        go->AddComponent<engine::MeshRenderer>();
        GameObject* part = GameObject::Create("Part", go->transform());
        part->AddComponent<engine::MeshRenderer>();
        GameObject::Create("Lace", part->transform())->AddComponent<engine::MeshRenderer>();
        return go;
    });
}

class VictoryTest : public GameSceneTest {
protected:
    void SetUp() override {
        PlayerPrefs::SetInt("HasFinishFTUE", 1); // the start-up of a player past the tutorial
        owned = TestCategory("Cat_Own", TypeOfShoes::Tiger,
                             {TestLevel("T0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}}),
                              TestLevel("T1", TypeOfShoes::Tiger, 1, {{selectColors::Red, 1.f}})});
        locked = TestCategory("Cat_New", TypeOfShoes::Murica,
                              {TestLevel("M0", TypeOfShoes::Murica, 0, {{selectColors::Red, 1.f}})}, false);
        locked->levels[0]->shoes3D = TestPreview();
    }
    void Start(bool withLockedCategory = true) {
        Load(withLockedCategory ? std::vector<CategoriePtr>{owned, locked}
                                : std::vector<CategoriePtr>{owned});
        UseTestBursts();
    }
    void UseTestBursts() {
        gm().particleCoinSMALL = TestBurst("CoinsSmall");
        gm().particleCoinBIG = TestBurst("CoinsBig");
    }
    // Paints a level of the owned category to its end (the finish comes with the last release).
    void Finish(int level = 0) {
        Play(owned, level);
        RunPart(1.f);
        ASSERT_TRUE(gm().isLevelCompleted);
    }
    // Until the bar has reached its target and the victory sequence has begun.
    void FillTheBar() {
        for (int i = 0; i < 600 && !gm().finishUpdate; ++i)
            Step();
        ASSERT_TRUE(gm().finishUpdate);
    }
    void LetTheButtonsComeIn() { StepSeconds(gm().durationFade + 0.05f); }
    // From the popup's start: grown, preview in, both buttons faded in.
    void LetThePopupGrow() {
        StepSeconds(gm().durationMetaAppear + gm().delayAppearLoseItButton + gm().durationAppearMetaButton +
                    0.1f);
    }
    // What the coin burst's end does.
    void NextLevel() {
        gm().LoadNextLevel();
        Step(2); // the new scene, through its start-up
        UseTestBursts();
    }
    bool PopupOpen() { return gm().MetaPopUp->gameObject()->activeSelf(); }
    float PopupScale() { return gm().MetaPopUp->transform()->localScale().x; }
    bool RewardButtonsIn() {
        return gm().ButtonRewardSimpleCanvasGroup->alpha() == 1.f &&
               gm().ButtonRewardDoubleCanvasGroup->alpha() == 1.f &&
               gm().ButtonRewardSimple->IsInteractable() && gm().ButtonRewardDouble->IsInteractable();
    }
    // The store as a restarted game would read it: only what has been saved.
    std::unique_ptr<engine::SettingsStore> Saved() {
        auto s = std::make_unique<engine::SettingsStore>();
        EXPECT_TRUE(s->Open((dataDir() / "settings.db").string()));
        return s;
    }

    CategoriePtr owned, locked;
};

TEST_F(VictoryTest, TheDefaultGainOpensThePopupAtEveryThirdFinish) {
    Start();
    for (int i = 0; i < 2; ++i) {
        Finish(i);
        FillTheBar();
        LetTheButtonsComeIn();
        EXPECT_FALSE(PopupOpen()) << "finish " << i + 1;
        EXPECT_TRUE(RewardButtonsIn()) << "finish " << i + 1;
        NextLevel();
    }
    Finish();
    EXPECT_FLOAT_EQ(gm().CurrentMetaEarn(), 0.99f);
    FillTheBar();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(gm().metaCategorie, locked);
    // The reward buttons wait, hidden and not pressable, until the popup is closed.
    EXPECT_EQ(gm().ButtonRewardSimpleCanvasGroup->alpha(), 0.f);
    EXPECT_FALSE(gm().ButtonRewardSimple->IsInteractable());
    EXPECT_FALSE(gm().ButtonRewardDouble->IsInteractable());
    LetThePopupGrow();
    EXPECT_EQ(PopupScale(), 1.f);
    EXPECT_EQ(gm().MetaPopUp->alpha(), 1.f);
    EXPECT_EQ(gm().ButtonMetaRewardCanvasGroup->alpha(), 1.f);
    EXPECT_EQ(gm().ButtonMetaLoseItCanvasGroup->alpha(), 1.f);
    // The preview: the category's showcase in the lock material, on layer 5, at the spawn point.
    ASSERT_TRUE(gm().metaShoes);
    Transform* preview = gm().metaShoes->transform();
    EXPECT_EQ(preview->parent(), gm().MetaSpawnPoint.get());
    EXPECT_EQ(preview->localScale(), Vec3(1));
    EXPECT_EQ(gm().metaShoes->layer(), 5);
    EXPECT_EQ(preview->GetChild(0)->GetChild(0)->gameObject()->layer(), 5);
    EXPECT_EQ(preview->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              gm().lockMaterial);
}

TEST_F(VictoryTest, AProgressLeftOverFromAQuitOpensThePopupAtTheNextFinish) {
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.99f);
    Start();
    Finish();
    EXPECT_EQ(gm().CurrentMetaEarn(), 1.f);
    FillTheBar();
    EXPECT_TRUE(PopupOpen());
}

TEST_F(VictoryTest, WithEveryCategoryOwnedTheRewardsComeAtOnceWithoutBarOrPopup) {
    Start(false);
    Finish();
    Step();
    EXPECT_TRUE(gm().finishUpdate); // the bar has nothing to fill towards
    EXPECT_FALSE(gm().MetaProgressBar->transform()->parent()->gameObject()->activeSelf());
    LetTheButtonsComeIn();
    EXPECT_TRUE(RewardButtonsIn());
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(gm().MetaPopUp->alpha(), 0.f);
    // A first completion shows its bonus line.
    EXPECT_EQ(gm().text30PercentGain->alpha(), 1.f);
    // The progress still grows at every finish.
    EXPECT_FLOAT_EQ(gm().CurrentMetaEarn(), 0.33f);
}

TEST_F(VictoryTest, AFailedVideoLeavesTheOfferOpenAndUsable) {
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.66f);
    Start();
    Finish();
    FillTheBar();
    LetThePopupGrow();
    gm().MetaTakeReward(false);
    StepSeconds(1.f);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(PopupScale(), 1.f);
    EXPECT_TRUE(gm().ButtonMetaReward->IsInteractable());
    EXPECT_TRUE(gm().ButtonMetaLoseIt->IsInteractable());
    EXPECT_FALSE(locked->CategorieIsUnlock());
    EXPECT_EQ(gm().metaCategorie, locked);
    EXPECT_FALSE(gm().ButtonRewardSimple->IsInteractable());
}

TEST_F(VictoryTest, TheVideoGivesTheCategoryForGoodAndClosesThePopup) {
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.66f);
    Start();
    Finish();
    FillTheBar();
    LetThePopupGrow();
    gm().MetaTakeReward(true);
    EXPECT_TRUE(locked->CategorieIsUnlock());
    EXPECT_EQ(gm().metaCategorie, nullptr);
    EXPECT_EQ(gm().CurrentMetaEarn(), 0.f);
    gm().MetaTakeReward(true); // a second verdict finds nothing more to give
    StepSeconds(gm().durationMetaAppear + 0.15f);
    EXPECT_EQ(PopupScale(), 0.f);
    EXPECT_FALSE(gm().metaShoes); // shrunk and destroyed
    LetTheButtonsComeIn();
    EXPECT_TRUE(RewardButtonsIn());
    // Saved at once: the video was watched for it.
    const auto saved = Saved();
    EXPECT_EQ(saved->GetInt(locked->UnlockKey(), 0), 1);
    EXPECT_EQ(saved->GetFloat("ProgressBarMetaEarn", -1.f), 0.f);
    // The category is no longer offered: with every category owned, the next bar is hidden.
    gm().RewardSimple();
    NextLevel();
    Finish();
    EXPECT_EQ(gm().metaCategorie, nullptr);
    EXPECT_FALSE(gm().MetaProgressBar->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(VictoryTest, LosingTheOfferKeepsTheCategoryLockedAndRestartsTheProgress) {
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.66f);
    Start();
    Finish();
    FillTheBar();
    LetThePopupGrow();
    gm().ButtonMetaLoseIt->Press();
    EXPECT_FALSE(locked->CategorieIsUnlock());
    EXPECT_EQ(gm().CurrentMetaEarn(), 0.f);
    StepSeconds(gm().durationMetaAppear + 0.15f + gm().durationFade);
    EXPECT_EQ(PopupScale(), 0.f);
    EXPECT_FALSE(gm().metaShoes);
    EXPECT_TRUE(RewardButtonsIn());
    // The next finish offers it again from the start of the bar.
    gm().RewardSimple();
    NextLevel();
    Finish();
    EXPECT_EQ(gm().metaCategorie, locked);
    EXPECT_FLOAT_EQ(gm().targetProgress, 0.33f);
}

TEST_F(VictoryTest, AnOfferLostWhileThePopupGrowsBringsNoPreviewAfterwards) {
    PlayerPrefs::SetFloat("ProgressBarMetaEarn", 0.66f);
    Start();
    Finish();
    FillTheBar();
    ASSERT_TRUE(PopupOpen());
    Step(5);
    ASSERT_LT(PopupScale(), 1.f);
    gm().MetaClose();
    LetThePopupGrow();
    EXPECT_FALSE(gm().metaShoes);
    EXPECT_EQ(PopupScale(), 0.f);
    EXPECT_EQ(gm().ButtonMetaRewardCanvasGroup->alpha(), 0.f);
    EXPECT_TRUE(RewardButtonsIn());
}

TEST_F(VictoryTest, EachRewardPaysOnceSavesAtOnceAndCountsTheLabelUp) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> take;
        int times; // the level's earning, in all
    };
    const Case cases[] = {
        {"plain", [](GameManager& g) { g.ButtonRewardSimple->Press(); }, 1},
        {"video", [](GameManager& g) { g.RewardDouble(true); }, 3},
        {"failed video", [](GameManager& g) { g.RewardDouble(false); }, 1},
    };
    Start(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::coins = 40;
        Finish();
        // The finish owes the plain reward whatever is pressed, and has saved it.
        const int earn = gm().currencyEarn;
        EXPECT_EQ(GameManager::coins, 40 + earn);
        EXPECT_EQ(Saved()->GetInt("Coins", 0), 40 + earn);
        FillTheBar();
        LetTheButtonsComeIn();
        c.take(gm());
        const int paid = 40 + c.times * earn;
        EXPECT_EQ(GameManager::coins, paid);
        EXPECT_FALSE(gm().ButtonRewardSimple->gameObject()->activeSelf());
        EXPECT_FALSE(gm().ButtonRewardDouble->gameObject()->activeSelf());
        // Saved before the burst has flown: a game killed now keeps them.
        EXPECT_EQ(Saved()->GetInt("Coins", 0), paid);
        // Nothing pays a second time, whatever arrives.
        gm().RewardSimple();
        gm().RewardDouble(true);
        EXPECT_EQ(GameManager::coins, paid);
        StepSeconds(1.25f);
        EXPECT_EQ(gm().coinsText->text(), std::to_string(paid));
        StepSeconds(0.3f);
        EXPECT_EQ(gm().coinsText->transform()->localScale(), Vec3(1.2f)); // pulsed an odd number of times
        NextLevel();
    }
}

TEST_F(VictoryTest, TheBurstLoadsTheNextLevelOnceWhenItHasFlown) {
    Start(false);
    Finish();
    FillTheBar();
    LetTheButtonsComeIn();
    const std::uint64_t loads = world().sceneLoadCount();
    Ref<particleAttractorMove> burst;
    gm().RewardDouble(true);
    for (auto* b : world().FindObjectsOfType<particleAttractorMove>())
        burst = b;
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->target, gm().targetParticle);
    EXPECT_EQ(burst->gameObject()->name(), "CoinsBig");
    Step(30);
    EXPECT_EQ(world().sceneLoadCount(), loads);
    StepSeconds(2.f);
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(Saved()->GetInt("Solemark_Level_Tiger0", 0), 1);
    StepSeconds(1.f);
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
}

TEST_F(VictoryTest, WithoutABurstTemplateTheRewardStillLeadsToTheNextLevel) {
    Start(false);
    Finish();
    FillTheBar();
    LetTheButtonsComeIn();
    gm().particleCoinSMALL = nullptr;
    const std::uint64_t loads = world().sceneLoadCount();
    gm().RewardSimple();
    Step();
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    EXPECT_EQ(LogLinesWith("GameManager: no coin burst").size(), 1u);
}

TEST_F(VictoryTest, TheFinishSavesEverythingItEarnsInOneSave) {
    Start();
    Finish();
    const auto saved = Saved();
    EXPECT_EQ(saved->GetInt("LevelNumber", 0), 2);
    EXPECT_FLOAT_EQ(saved->GetFloat("ProgressBarMetaEarn", 0.f), 0.33f);
    EXPECT_EQ(saved->GetInt("HasFinishFTUE", 0), 1);
    // Killed on the victory screen, the next start finds the level's tile completed and the
    // plain reward (the first clear's bonus) paid: a replay earns the plain reward only.
    EXPECT_EQ(saved->GetInt("Solemark_Level_Tiger0", 0), 1);
    EXPECT_EQ(saved->GetInt("Coins", 0), 150);
}

} // namespace
} // namespace smtest
