// What the player hears through one level: recorded by the world's audio service (no sound card
// in a test), with the real scene and its listener.
#include <cmath>

#include "content/assembly/GameSounds.h"
#include "core/GameSceneFixture.h"
#include "game_controls/SoundCues.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/ui/EventSystem.h"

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
    const engine::PlayedSound* Last(const std::string& clip) {
        const auto& all = audio().recorded();
        const auto it = std::find_if(all.rbegin(), all.rend(), [&](const auto& p) { return p.clip == clip; });
        return it == all.rend() ? nullptr : &*it;
    }
    bool Stopped(engine::VoiceId voice) {
        const auto& all = audio().recorded();
        return std::any_of(all.begin(), all.end(),
                           [&](const auto& p) { return p.clip.empty() && p.voice == voice; });
    }
    engine::Button& Switch(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_TRUE(go) << name << " is not shown";
        return *go->GetComponent<engine::Button>();
    }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // Until every sound is made, a step a frame, and the music has started.
    void StepUntilMade() {
        for (int i = 0; i < 400 && !content::GameSounds::Ready(); ++i)
            Step();
        Step(2);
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
    // Each star rings as the match bar lights it, and again as it pops in on the victory screen.
    EXPECT_EQ(Count("star1") + Count("star2") + Count("star3"), 2 * lit);
    EXPECT_GE(lit, 1);
    EXPECT_EQ(Count("sprayLoop"), 2);
    EXPECT_EQ(Count("fanfare"), 1);
    EXPECT_TRUE(Last("fanfare")->params.ducksMusic);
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

// The music comes in once the sounds are made, plays on across scene loads without starting
// again, and its switch stops and starts it alone, kept across a restart.
TEST_F(SoundTest, TheMusicPlaysOnAcrossLevelsAndItsSwitchIsKept) {
    auto cat = TestCategory("Cat_A", TypeOfShoes::Tiger,
                            {TestLevel("A0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})});
    Load({cat});
    StepUntilMade();
    ASSERT_EQ(Count("music"), 1);
    const engine::PlayedSound music = *Last("music");
    EXPECT_TRUE(music.params.loop);
    EXPECT_TRUE(music.params.music);
    EXPECT_GT(music.params.fadeIn, 0.f);
    world().LoadScene(0);
    StepUntilMade();
    EXPECT_EQ(Count("music"), 1);
    EXPECT_FALSE(Stopped(music.voice));

    Switch("ButtonMusic").Press();
    EXPECT_TRUE(Stopped(music.voice));
    EXPECT_TRUE(Shown("MusicDisable"));
    EXPECT_FALSE(Shown("SoundDisable"));
    EXPECT_TRUE(engine::Audio::enabled()) << "the music switch leaves the other sounds on";
    EXPECT_EQ(PlayerPrefs::GetInt(SoundCues::kMusicKey, 1), 0);

    RestartStore();
    world().LoadScene(0);
    StepUntilMade();
    EXPECT_EQ(Count("music"), 1) << "off across a restart";
    EXPECT_TRUE(Shown("MusicDisable"));
    Switch("ButtonMusic").Press();
    EXPECT_EQ(Count("music"), 2);
    EXPECT_FALSE(Shown("MusicDisable"));
    EXPECT_EQ(PlayerPrefs::GetInt(SoundCues::kMusicKey, 0), 1);
}

// The music steps back while an ad's video is on screen and comes back once it is closed.
TEST_F(SoundTest, TheMusicIsHeldDownUnderAnAdsVideo) {
    engine::AdsConfig network;
    network.appKey = "sound-test";
    network.rewarded.loadLatency = 0.1f;
    engine::AdsSdk::Current().Configure(network);
    auto cat = TestCategory("Cat_A", TypeOfShoes::Tiger,
                            {TestLevel("A0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})});
    Load({cat});
    StepUntilMade();
    for (int i = 0; i < 120 && !engine::AdsSdk::IsRewardedVideoAvailable(); ++i)
        Step();
    ASSERT_TRUE(engine::AdsSdk::IsRewardedVideoAvailable());
    ASSERT_EQ(Count("music"), 1);
    EXPECT_FALSE(audio().musicHeldDown());
    engine::AdsSdk::ShowRewardedVideo();
    Step(2);
    ASSERT_TRUE(engine::AdsSdk::Current().fullScreenAdShowing());
    EXPECT_TRUE(audio().musicHeldDown());
    ASSERT_TRUE(engine::EventSystem::TapByName("AdCloseButton"));
    Step(3);
    EXPECT_FALSE(engine::AdsSdk::Current().fullScreenAdShowing());
    EXPECT_FALSE(audio().musicHeldDown());
    EXPECT_EQ(Count("music"), 1) << "the same music goes on";
}

// A cue as loud as it plays: the loudest 10 ms of it, in dBFS, through the mixer.
float Loudness(const engine::AudioClip& clip, const engine::VoiceParams& params, float seconds) {
    engine::Mixer m;
    m.Play(clip, params);
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(seconds * engine::Mixer::kSampleRate));
    for (std::size_t done = 0; done < out.size(); done += 1024)
        m.Render(out.data() + done, static_cast<int>(std::min<std::size_t>(512, (out.size() - done) / 2)));
    constexpr std::size_t kWindow = 2 * engine::Mixer::kSampleRate / 100;
    double loudest = 0;
    for (std::size_t w = 0; w + kWindow <= out.size(); w += kWindow / 4) {
        double sum = 0;
        for (std::size_t i = w; i < w + kWindow; ++i)
            sum += static_cast<double>(out[i]) * out[i];
        loudest = std::max(loudest, sum / kWindow);
    }
    return 10.f * static_cast<float>(std::log10(std::max(loudest, 1.0) / (32768.0 * 32768.0)));
}

// The rewards are heard over the brush: the coin counter's tick, each star and the fanfare stand
// at least 3 dB above the spray at its loudest (the brush at full speed).
TEST(SoundMix, TheRewardsStandAboveTheSpray) {
    const content::GameSounds& s = content::GameSounds::Get();
    const float spray =
        Loudness(*s.sprayLoop, {.volume = SoundCues::kSprayFull, .pitch = 1.15f, .loop = true}, 1.f);
    const struct {
        const char* cue;
        const engine::AudioClip& clip;
        float volume;
    } cues[] = {
        {"coin tick", *s.coinTick, SoundCues::kCoinTickVolume},
        {"star 1", *s.stars[0], SoundCues::kStarVolume},
        {"star 2", *s.stars[1], SoundCues::kStarVolume},
        {"star 3", *s.stars[2], SoundCues::kStarVolume},
        {"fanfare", *s.fanfare, SoundCues::kFanfareVolume},
    };
    for (const auto& c : cues) {
        const float level = Loudness(c.clip, {.volume = c.volume}, c.clip.seconds());
        EXPECT_GE(level, spray + 3.f) << c.cue << " at " << level << " dBFS, the spray at " << spray;
    }
}

} // namespace
} // namespace smtest
