// What the player hears through one level: recorded by the world's audio service (no sound card
// in a test), with the real scene and its listener.
#include "core/GameSceneFixture.h"
#include "game_controls/SoundCues.h"
#include "platform/audio/Audio.h"

namespace smtest {
namespace {

class SoundTest : public GameSceneTest {
protected:
    void SetUp() override { PlayerPrefs::SetInt("HasFinishFTUE", 1); }
    engine::AudioService& audio() { return engine::World::Current().Service<engine::AudioService>(); }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& p : audio().recorded())
            out.push_back(p.clip.empty() ? "stop" : p.clip);
        return out;
    }
    int Count(const std::string& clip) {
        const auto all = Played();
        return static_cast<int>(std::count(all.begin(), all.end(), clip));
    }
};

TEST_F(SoundTest, OneLevelSprayWhileHeldADingAStarAndOneFanfare) {
    auto cat = TestCategory(
        "Cat_A", TypeOfShoes::Tiger,
        {TestLevel("A0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}, {selectColors::Blue, 1.f}})});
    Load({cat});
    Play(cat);
    Step();
    audio().ClearRecorded();

    Press();
    HoldThrough(1.f);
    // The spray started with the brush and plays, looped, while it runs.
    ASSERT_EQ(Count("sprayLoop"), 1);
    engine::VoiceId spray = 0;
    for (const auto& p : audio().recorded())
        if (p.clip == "sprayLoop") {
            spray = p.voice;
            EXPECT_TRUE(p.params.loop);
        }
    Release();
    Step(2);
    // It stopped when the brush did, and the part's end chimed.
    bool stopped = false;
    for (const auto& p : audio().recorded())
        stopped = stopped || (p.clip.empty() && p.voice == spray);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(Count("partDone"), 1);

    RunPart(1.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    for (int i = 0; i < 600 && !gm().VictoryScreenPanel->activeInHierarchy(); ++i)
        Step();
    StepSeconds(1.f);
    int lit = 0;
    for (const auto& s : gm().stars)
        lit += s->isAppear ? 1 : 0;
    EXPECT_EQ(Count("star1") + Count("star2") + Count("star3"), lit);
    EXPECT_GE(lit, 1);
    EXPECT_EQ(Count("sprayLoop"), 2);
    EXPECT_EQ(Count("fanfare"), 1);
}

TEST_F(SoundTest, TheSwitchSurvivesARestartAndButtonsAnswerWithATap) {
    auto cat = TestCategory("Cat_A", TypeOfShoes::Tiger,
                            {TestLevel("A0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})});
    Load({cat});
    auto* sound = dynamic_cast<engine::Button*>(
        engine::GameObject::Find("ButtonSound")->GetComponent<engine::Button>());
    ASSERT_TRUE(sound);
    audio().ClearRecorded();
    sound->Press();
    EXPECT_FALSE(engine::Audio::enabled());
    EXPECT_TRUE(engine::GameObject::Find("SoundDisable")->activeSelf());
    EXPECT_EQ(Count("tap"), 1); // recorded, though the muted mixer plays it silently

    RestartStore();
    engine::Audio::SetEnabled(true); // what a new run starts with
    world().LoadScene(0);
    Step(2);
    EXPECT_FALSE(engine::Audio::enabled());
    EXPECT_TRUE(engine::GameObject::Find("SoundDisable")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(SoundCues::kEnabledKey, 1), 0);
}

} // namespace
} // namespace smtest
