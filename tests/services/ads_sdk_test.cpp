// The sandbox ad network as the ads kit sees it: its configuration file, when its events
// arrive, how it fills, shows, pays and fails, and its overlay pressed through real input.
// SM_ADS_SCREENSHOTS=folder keeps PNGs of every test ad for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/log/Random.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "support/GlTestContext.h"
#include "support/MachineSkip.h"
#include "support/TestWorld.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

using Lines = std::vector<std::string>;

// ---- configuration --------------------------------------------------------------------------

TEST(AdsConfigTest, EverySettingIsRead) {
    AdsConfig c;
    std::string error;
    // Nearly every value here differs from the default that other tests show (5 second videos, 1
    // Coins, reward before close, placement DefaultRewardedVideo), so a key that was parsed but
    // not stored would be noticed below.
    ASSERT_TRUE(ParseAdsConfig(R"({"appKey": "k-1", "seed": 42,
        "rewarded": {"fillRate": 0.25, "loadLatency": 2, "showFailureRate": 0.5},
        "interstitial": {"fillRate": 0, "loadLatency": 0, "showFailureRate": 1},
        "banner": {"loadLatency": 1.5},
        "videoSeconds": 3, "rewardBeforeClose": false, "rewardedPlacement": "Shop",
        "rewardName": "Gems", "rewardAmount": 7})",
                               c, error))
        << error;
    EXPECT_EQ(c.appKey, "k-1");
    EXPECT_EQ(c.seed, 42u);
    EXPECT_FLOAT_EQ(c.rewarded.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(c.rewarded.loadLatency, 2.f);
    EXPECT_FLOAT_EQ(c.rewarded.showFailureRate, 0.5f);
    EXPECT_FLOAT_EQ(c.interstitial.fillRate, 0.f);
    EXPECT_FLOAT_EQ(c.interstitial.loadLatency, 0.f);
    EXPECT_FLOAT_EQ(c.interstitial.showFailureRate, 1.f);
    EXPECT_FLOAT_EQ(c.banner.loadLatency, 1.5f);
    EXPECT_FLOAT_EQ(c.banner.fillRate, 1.f); // not in the file: the default stays
    EXPECT_FLOAT_EQ(c.videoSeconds, 3.f);
    EXPECT_FALSE(c.rewardBeforeClose);
    EXPECT_EQ(c.rewardedPlacement, "Shop");
    EXPECT_EQ(c.rewardName, "Gems");
    EXPECT_EQ(c.rewardAmount, 7);
}

// Each row is fed to the parser twice over in effect: the bad setting must be refused with its one
// line, and a good setting placed in front of it must leave no trace in the caller's config.
TEST(AdsConfigTest, ABadSettingIsOneLineNamingItsKeyAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error; // the whole line, or its start for parser messages
    };
    // A row whose error ends in an open bracket gives only the start of the line, because the
    // bracket goes on with the JSON parser's own wording; the other rows give the whole line.
    const Case cases[] = {
        {R"({"appkey": "x"})", "ads config: unknown key 'appkey'"},
        {R"({"rewarded": {"fillrate": 1}})", "ads config: unknown key 'rewarded.fillrate'"},
        {R"({"video": {"fillRate": 1}})", "ads config: unknown key 'video'"},
        {R"({"appKey": 5})", "ads config: 'appKey' must be a text"},
        {R"({"seed": -1})", "ads config: 'seed' must be a whole number, 0 or more"},
        {R"({"seed": 1.5})", "ads config: 'seed' must be a whole number, 0 or more"},
        {R"({"rewarded": {"fillRate": 1.5}})",
         "ads config: 'rewarded.fillRate' must be a number from 0 to 1"},
        {R"({"banner": {"showFailureRate": "0"}})",
         "ads config: 'banner.showFailureRate' must be a number from 0 to 1"},
        {R"({"interstitial": {"loadLatency": -1}})",
         "ads config: 'interstitial.loadLatency' must be a number of seconds, 0 or more"},
        {R"({"interstitial": 1})", "ads config: 'interstitial' must be an object"},
        {R"({"videoSeconds": null})", "ads config: 'videoSeconds' must be a number of seconds, 0 or more"},
        {R"({"rewardBeforeClose": 1})", "ads config: 'rewardBeforeClose' must be true or false"},
        {R"({"rewardAmount": 3000000000})", "ads config: 'rewardAmount' must be a whole number, 0 or more"},
        {R"([1, 2])", "ads config: the top level must be an object"},
        {R"({"appKey": "x")", "ads config: not valid JSON ("},
        {"", "ads config: not valid JSON ("},
        {R"({"videoSeconds": 1e400})", "ads config: a value out of range ("},
        {R"({"rewarded": {"loadLatency": -1e999}})", "ads config: a value out of range ("},
    };
    for (const auto& c : cases) {
        // A good setting before the bad one is not taken either.
        const std::string json =
            c.json[0] == '{' ? R"({"rewardName": "Gems", )" + std::string(c.json + 1) : std::string(c.json);
        // For the row {"seed": -1} the text parsed is {"rewardName": "Gems", "seed": -1}. The name
        // starts as "kept", so a parser that stored values while still checking would leave "Gems"
        // behind. The array and the empty text have no opening brace and go in unchanged.
        AdsConfig config;
        config.rewardName = "kept";
        std::string error;
        EXPECT_FALSE(ParseAdsConfig(json, config, error)) << json;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check that suits both kinds of row.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << json << " gave: " << error;
        // Rows without the trailing bracket must match to the last character, so extra words after
        // the expected message fail too.
        if (std::string(c.error).back() != '(') {
            EXPECT_EQ(error, c.error);
        }
        // Parser messages can carry line breaks of their own; the error has to stay one log line
        // whatever the parser says.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(config.rewardName, "kept") << json;
    }
}

// Loading from a file puts the path into the prefix: "ads config <path>: ..." in place of the "ads
// config: ..." that parsing a plain text gives. The rest of the message is the same for both.
TEST(AdsConfigTest, AFileThatCannotBeReadOrParsedIsNamedInItsLine) {
    TempDir dir;
    AdsConfig c;
    std::string error;
    const std::string missing = dir.str() + "/none.json";
    EXPECT_FALSE(LoadAdsConfig(missing, c, error));
    EXPECT_EQ(error, "ads config " + missing + ": cannot read the file");

    const std::string bad = dir.str() + "/bad.json";
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the loader opens it.
    std::ofstream(bad) << R"({"rewarded": {"fillRate": 2}})";
    EXPECT_FALSE(LoadAdsConfig(bad, c, error));
    EXPECT_EQ(error, "ads config " + bad + ": 'rewarded.fillRate' must be a number from 0 to 1");

    // A device that never ends is refused at the limit, not read until memory runs out.
    EXPECT_FALSE(LoadAdsConfig("/dev/zero", c, error));
    // The device has no end and no useful size to ask for, so the limit of 65536 bytes has to be
    // applied while reading. A loader that read to the end first would never return.
    EXPECT_EQ(error, "ads config /dev/zero: the file is larger than 65536 bytes");
}

TEST(AdsConfigTest, TheShippedFileIsAPleasantDemo) {
    // Points the asset lookup at the source tree only when the caller has not chosen a folder: the
    // condition tests for it, and the final 0 tells setenv not to overwrite. The variable stays
    // set for the rest of the process.
    if (const char* src = std::getenv("SM_SOURCE_DIR"); src && !std::getenv("SOLEMARK_ASSETS"))
        setenv("SOLEMARK_ASSETS", (std::string(src) + "/assets").c_str(), 0);
    AdsConfig c;
    std::string error;
    ASSERT_TRUE(LoadAdsConfig(AssetPath("ads.json"), c, error)) << error;
    EXPECT_FALSE(c.appKey.empty());
    // A fill rate of 1 and a show failure rate of 0 mean that each load is filled and no show is
    // made to fail, so the demo does not depend on the seed.
    for (const auto* f : {&c.rewarded, &c.interstitial, &c.banner}) {
        EXPECT_EQ(f->fillRate, 1.f);
        EXPECT_EQ(f->showFailureRate, 0.f);
        EXPECT_LE(f->loadLatency, 1.f);
    }
    EXPECT_EQ(c.videoSeconds, 5.f);
    EXPECT_GT(c.rewardAmount, 0);
}

// ---- the network ----------------------------------------------------------------------------

// A world with an event system, whose network knows the app "test-key"; every event is
// recorded as a line with the frame it arrived in.
class AdsSdkTest : public TestWorld {
protected:
    // The handlers are attached before a test calls Start, so even the first event of the
    // automatic rewarded load is recorded. They stay attached through later Configure and Init
    // calls, which tests that start twice rely on.
    AdsSdkTest() {
        config.appKey = "test-key";
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Record();
    }

    AdsSdk& sdk() { return AdsSdk::Current(); }
    // Configure comes first because Init compares the key it is given with the configured one.
    // Tests edit config before calling this; an edit made afterwards reaches the network only
    // through another Configure.
    void Start() {
        sdk().Configure(config);
        AdsSdk::Init(config.appKey);
    }

    // The frame is kept beside the text so that a test can check when an event came, and not only
    // that it came.
    struct Arrival {
        std::string what;
        std::uint64_t frame;
    };
    std::vector<Arrival> arrivals;

    Lines Events() const {
        Lines out;
        for (const auto& a : arrivals)
            out.push_back(a.what);
        return out;
    }
    // Empties the record as it reads it, so the next check sees only what happened since. Tests
    // also call it just to drop events they do not care about, such as the first "rv available
    // True".
    Lines TakeEvents() {
        Lines out = Events();
        arrivals.clear();
        return out;
    }

    // Presses and releases an overlay element by name as a player would, and lets the events
    // that causes arrive.
    void Tap(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test
        // carries on with its next line.
        ASSERT_TRUE(EventSystem::TapByName(name)) << name;
        // Events are delivered in a frame after the one that caused them, so several frames pass
        // before the caller looks at the record.
        Step(3);
    }
    // The text of an active label, or "(none)".
    std::string TextOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        // An object that is not found and one without a Text both give "(none)", which lets a test
        // state a label's absence with the same comparison as its text.
        return t ? t->text() : "(none)";
    }

    AdsConfig config;

private:
    void Add(const std::string& what) { arrivals.push_back({what, Time::frameCount()}); }
    // The type_identity_t keeps the second parameter out of template deduction: A comes from the
    // event alone, and the lambda then converts to the matching std::function. Without it the call
    // would not compile, since a lambda is not a std::function to deduce from.
    template <typename... A>
    void On(Event<A...>& e, std::type_identity_t<std::function<void(A...)>> fn) {
        e += Delegate<A...>::From(std::move(fn));
    }
    // Lines start with rv for rewarded video, is for interstitial and bn for banner. Of the
    // errors, only the interstitial load failure keeps its description; the others record the code
    // alone, so expected lines must follow that.
    void Record() {
        AdsSdk& s = sdk();
        On(s.onRewardedVideoAdOpenedEvent, [this] { Add("rv opened"); });
        On(s.onRewardedVideoAdClosedEvent, [this] { Add("rv closed"); });
        On(s.onRewardedVideoAvailabilityChangedEvent,
           [this](bool v) { Add(std::string("rv available ") + Log::Bool(v)); });
        On(s.onRewardedVideoAdStartedEvent, [this] { Add("rv started"); });
        On(s.onRewardedVideoAdEndedEvent, [this] { Add("rv ended"); });
        On(s.onRewardedVideoAdRewardedEvent, [this](AdPlacement p) {
            Add("rv rewarded " + p.placementName + " " + std::to_string(p.rewardAmount) + " " + p.rewardName);
        });
        On(s.onRewardedVideoAdShowFailedEvent,
           [this](AdError e) { Add("rv show failed " + std::to_string(e.code)); });
        On(s.onRewardedVideoAdClickedEvent, [this](AdPlacement p) { Add("rv clicked " + p.placementName); });
        On(s.onInterstitialAdReadyEvent, [this] { Add("is ready"); });
        On(s.onInterstitialAdLoadFailedEvent,
           [this](AdError e) { Add("is load failed " + std::to_string(e.code) + " " + e.description); });
        On(s.onInterstitialAdShowSucceededEvent, [this] { Add("is show succeeded"); });
        On(s.onInterstitialAdShowFailedEvent,
           [this](AdError e) { Add("is show failed " + std::to_string(e.code)); });
        On(s.onInterstitialAdClickedEvent, [this] { Add("is clicked"); });
        On(s.onInterstitialAdOpenedEvent, [this] { Add("is opened"); });
        On(s.onInterstitialAdClosedEvent, [this] { Add("is closed"); });
        On(s.onBannerAdLoadedEvent, [this] { Add("bn loaded"); });
        On(s.onBannerAdLoadFailedEvent,
           [this](AdError e) { Add("bn load failed " + std::to_string(e.code)); });
        On(s.onBannerAdClickedEvent, [this] { Add("bn clicked"); });
        On(s.onBannerAdLeftApplicationEvent, [this] { Add("bn left application"); });
    }
};

TEST_F(AdsSdkTest, EventsArriveInALaterFrameNeverInsideTheCallThatCausedThem) {
    // Asks from inside a frame's Update, to cover the case where the request and the delivery of
    // events could fall in the same frame. The check on the frame number makes it ask once.
    struct Asker : MonoBehaviour {
        void Update() override {
            if (Time::frameCount() == 3) AdsSdk::ShowInterstitial();
        }
    };
    Start();
    AdsSdk::ShowInterstitial(); // nothing loaded
    // The show has already failed by now, but the caller must not hear of it before its own call
    // has returned; the answer comes in frame 1, the first one stepped.
    EXPECT_TRUE(arrivals.empty());
    Step();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].what, "is show failed 1023");
    EXPECT_EQ(arrivals[0].frame, 1u);

    GameObject::Create("asker")->AddComponent<Asker>();
    // One frame has gone by, so these are frames 2, 3 and 4: asked in 3, answered in 4. Two steps
    // would end before the answer.
    Step(3);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1].frame, 4u); // asked in frame 3's Update
}

TEST_F(AdsSdkTest, AHandlerThatAsksAgainIsAnsweredInALaterFrameSoAFailingLoopNeverSpins) {
    // No fill and no latency is the worst case for a retrying handler: each request could be
    // answered at once, and the failure would start the next request without end.
    config.interstitial.fillRate = 0;
    config.interstitial.loadLatency = 0;
    Start();
    sdk().onInterstitialAdLoadFailedEvent +=
        Delegate<AdError>::From([](AdError) { AdsSdk::LoadInterstitial(); });
    AdsSdk::LoadInterstitial();
    Step(5);
    ASSERT_EQ(arrivals.size(), 5u);
    // One failure per frame: the request made before the first step is answered in frame 1, the
    // handler's new request in frame 2, and so on to frame 5. An answer inside the same frame
    // would give more than five, or never return.
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].what, "is load failed 509 no fill");
        EXPECT_EQ(arrivals[i].frame, i + 1);
    }
}

// Nothing asks for this video; Init alone starts the load. Interstitials and banners, by contrast,
// are loaded on request.
TEST_F(AdsSdkTest, RewardedVideosLoadByThemselvesAfterTheLatencyOnUnscaledTime) {
    config.rewarded.loadLatency = 0.5f;
    Time::SetTimeScale(0); // a game that stops its clock still gets its ads
    Start();
    // The half second of latency is 30 frames of a sixtieth each, so the video is still missing
    // after 29 and arrives in the 30th. With the time scale at 0 a countdown on scaled time would
    // never move.
    Step(29);
    EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
    EXPECT_TRUE(arrivals.empty());
    Step(1);
    EXPECT_TRUE(AdsSdk::IsRewardedVideoAvailable());
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].what, "rv available True");
    EXPECT_EQ(arrivals[0].frame, 30u);
    Time::SetTimeScale(1);
}

// A load without fill makes no event, since the availability has not changed, and the network
// tries again by itself. The new fill rate is picked up by such a later try, without a second
// Init.
TEST_F(AdsSdkTest, ARewardedVideoWithoutFillAsksAgainAfterAWhile) {
    config.rewarded.fillRate = 0;
    Start();
    StepSeconds(10);
    EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
    config.rewarded.fillRate = 1;
    sdk().Configure(config);
    // Long enough to cover both the wait before the next try and the load latency after it.
    StepSeconds(4);
    EXPECT_TRUE(AdsSdk::IsRewardedVideoAvailable());
    EXPECT_EQ(Events(), (Lines{"rv available True"}));
}

TEST_F(AdsSdkTest, WithoutTheKnownAppKeyEveryLoadFailsWithAnInitError) {
    struct Case {
        const char* configured;
        const char* init; // null: Init is never called
        const char* description;
    };
    // The order matters, because all rows use the same network: the row without Init has to come
    // first, while Init has not yet been called. An empty configured key is reported as such even
    // when Init is given a key.
    const Case cases[] = {
        {"test-key", nullptr, "init failed: Init was not called"},
        {"test-key", "", "init failed: no app key"},
        {"", "test-key", "init failed: no app key configured"},
        {"test-key", "other", "init failed: unknown app key"},
    };
    for (const auto& c : cases) {
        config.appKey = c.configured;
        sdk().Configure(config);
        if (c.init) AdsSdk::Init(c.init);
        AdsSdk::LoadInterstitial();
        AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
        StepSeconds(2);
        EXPECT_FALSE(sdk().initialized());
        EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
        // Interstitial and banner each report the failure with code 508, in the order they were
        // asked. The rewarded video reports nothing and simply stays unavailable.
        EXPECT_EQ(TakeEvents(),
                  (Lines{std::string("is load failed 508 ") + c.description, "bn load failed 508"}))
            << c.description;
        // The log line belongs to Init, so the row that never calls it has none to look for.
        if (c.init) {
            EXPECT_TRUE(Logged(std::string("AdsSdk: ") + c.description + ", ads never fill"));
        }
    }
}

TEST_F(AdsSdkTest, FillRateDecidesFromTheNetworksOwnSeededNumbers) {
    config.banner.fillRate = 0.5f;
    config.banner.loadLatency = 0;
    config.rewarded.loadLatency = 1e4f; // no rewarded outcome draws a number in between
    config.seed = 7;
    // Starts the network afresh with the same seed and writes the outcome of 200 loads as one
    // letter each. With no latency, a load is answered in the very next step, so no request
    // overlaps another and one run gives exactly 200 letters.
    auto run = [this] {
        Start();
        arrivals.clear();
        for (int i = 0; i < 200; ++i) {
            AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
            Step();
        }
        std::string outcomes;
        for (const auto& a : arrivals)
            outcomes += a.what == "bn loaded" ? 'L' : 'F';
        return outcomes;
    };
    const std::string first = run();
    ASSERT_EQ(first.size(), 200u);
    const auto filled = std::count(first.begin(), first.end(), 'L');
    // At a rate of one half, 100 fills are expected with a spread of about 7, so 70 to 130 is a
    // wide band. The seed is fixed, so the result does not vary between runs.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
    Random::Seed(99); // the game's numbers play no part
    // The same letters again show two things: configuring and starting anew restarts the sequence
    // from the seed, and reseeding the game's own generator does not disturb it.
    EXPECT_EQ(run(), first);
}

TEST_F(AdsSdkTest, AFailedShowIsTheOnlyEventAndTheVideoStaysAvailable) {
    config.rewarded.showFailureRate = 1;
    Start();
    StepSeconds(1);
    TakeEvents();
    AdsSdk::ShowRewardedVideo();
    Step(2);
    // No opened, closed or availability event may come with the failure: the video was not used
    // up, so the player can try again with the same one.
    EXPECT_EQ(Events(), (Lines{"rv show failed 520"}));
    EXPECT_TRUE(AdsSdk::IsRewardedVideoAvailable());
    EXPECT_FALSE(sdk().fullScreenAdShowing());
    EXPECT_EQ(GameObject::Find("AdRewardedVideo"), nullptr);
}

class AdsSdkRewardOrderTest : public AdsSdkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsSdkRewardOrderTest, AWatchedVideoPaysAndClosesInTheConfiguredOrderThenLoadsAgain) {
    config.rewardBeforeClose = GetParam();
    config.videoSeconds = 2;
    config.rewardAmount = 3;
    Start();
    StepSeconds(1);
    ASSERT_TRUE(AdsSdk::IsRewardedVideoAvailable());
    TakeEvents();
    AdsSdk::ShowRewardedVideo();
    EXPECT_TRUE(sdk().fullScreenAdShowing());
    // The query changes inside the call, while the matching "rv available False" event is
    // delivered only with the next frames.
    EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
    // Just past the 2 second video, so that its end is included whatever the rounding of the frame
    // times.
    StepSeconds(2.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"rv opened", "rv available False", "rv started", "rv ended"}));
    StepSeconds(3); // the player looks at the reward before closing
    // The end of the video alone neither pays nor closes, and the next video is not announced
    // while this ad is open. Reward and close both wait for the button.
    EXPECT_TRUE(arrivals.empty());
    Tap("AdCloseButton");
    const Lines paid = GetParam() ? Lines{"rv rewarded DefaultRewardedVideo 3 Coins", "rv closed"}
                                  : Lines{"rv closed", "rv rewarded DefaultRewardedVideo 3 Coins"};
    EXPECT_EQ(TakeEvents(), paid);
    EXPECT_FALSE(sdk().fullScreenAdShowing());
    // The next load starts once the ad is closed, and its default latency of half a second fits in
    // this wait.
    StepSeconds(0.6f);
    EXPECT_EQ(Events(), (Lines{"rv available True"}));
}

// The generated names must keep to the meaning of the flag: true is rewardBeforeClose.
INSTANTIATE_TEST_SUITE_P(Order, AdsSdkRewardOrderTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RewardFirst" : "CloseFirst"; });

TEST_F(AdsSdkTest, AVideoClosedBeforeItsEndPaysNothing) {
    Start();
    StepSeconds(1);
    TakeEvents();
    AdsSdk::ShowRewardedVideo();
    StepSeconds(2);
    // A default video lasts 5 seconds and 2 have passed, which leaves 3.
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 3 s");
    Tap("AdCloseButton");
    // Runs beyond the moment the video would have ended, so a countdown still going after the
    // close would show up as "rv ended" or a reward in the list below.
    StepSeconds(6);
    EXPECT_EQ(Events(),
              (Lines{"rv opened", "rv available False", "rv started", "rv closed", "rv available True"}));
}

TEST_F(AdsSdkTest, TheInterstitialCycle) {
    Start();
    AdsSdk::LoadInterstitial();
    AdsSdk::LoadInterstitial(); // the kit asks twice at start: one answer serves both
    StepSeconds(1);
    EXPECT_TRUE(AdsSdk::IsInterstitialReady());
    TakeEvents();

    AdsSdk::ShowInterstitial();
    EXPECT_FALSE(AdsSdk::IsInterstitialReady()); // showing uses it up
    Step();
    EXPECT_EQ(TakeEvents(), (Lines{"is opened", "is show succeeded"}));
    // Refused because the interstitial is still open, even though a rewarded video has had time to
    // load. The code 1036 tells this apart from 1023, which is given when nothing is loaded.
    AdsSdk::ShowRewardedVideo(); // one full-screen ad at a time
    Step();
    EXPECT_EQ(TakeEvents(), (Lines{"rv show failed 1036"}));
    Tap("AdInterstitialBody");
    EXPECT_EQ(TakeEvents(), (Lines{"is clicked"}));
    Tap("AdCloseButton");
    EXPECT_EQ(TakeEvents(), (Lines{"is closed"}));
    EXPECT_FALSE(sdk().fullScreenAdShowing());

    // Unlike the rewarded video, an interstitial is not loaded again by itself after closing:
    // without a new LoadInterstitial this show fails.
    AdsSdk::ShowInterstitial();
    Step();
    EXPECT_EQ(TakeEvents(), (Lines{"is show failed 1023"}));
    AdsSdk::LoadInterstitial();
    StepSeconds(1);
    AdsSdk::LoadInterstitial(); // already loaded: answered at once
    Step();
    // The first line is from the load that took its latency, the second from the repeated request,
    // which needed a single frame.
    EXPECT_EQ(TakeEvents(), (Lines{"is ready", "is ready"}));
}

// The banner comes alone; each full-screen ad is whole when it shows, whether its large pictures
// were made ahead (a share a frame after the network's start) or not yet: its pictures are there,
// the very ones the ads' shapes give.
TEST_F(AdsSdkTest, EachAdIsWholeWhenItShowsItsPicturesMadeAheadOrNot) {
    config.interstitial.loadLatency = config.rewarded.loadLatency = config.banner.loadLatency = 0;
    // With 0 the ads are shown almost at once, before two seconds of frame by frame preparation;
    // with 120 that time has passed first. Both must look the same to the player.
    for (const int framesAhead : {0, 120}) {
        SCOPED_TRACE(framesAhead);
        Start();
        AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
        AdsSdk::LoadInterstitial();
        Step(framesAhead + 2);
        AdsSdk::DisplayBanner();
        Step();
        ASSERT_NE(GameObject::Find("AdBanner"), nullptr);
        // Gives null when the object, its Image or the picture is missing, so each of these fails
        // the same check.
        const auto sprite = [](const char* name) -> SpritePtr {
            GameObject* go = GameObject::Find(name);
            Image* image = go ? go->GetComponent<Image>() : nullptr;
            return image ? image->sprite() : nullptr;
        };
        AdsSdk::ShowInterstitial();
        Step();
        EXPECT_TRUE(sprite("Rays"));
        EXPECT_EQ(sprite("Rays"), ShapeSprites::Rays(14));
        Tap("AdCloseButton");
        AdsSdk::ShowRewardedVideo();
        Step();
        EXPECT_TRUE(sprite("Glow"));
        EXPECT_TRUE(sprite("Light"));
        Tap("AdCloseButton");
        // Takes away the overlay's canvas together with its ads, so the second round has to build
        // its own and cannot pass with what the first one left.
        for (Canvas* c : world().FindObjectsOfType<Canvas>())
            world().DestroyImmediate(c->gameObject());
        Step();
    }
}

TEST_F(AdsSdkTest, BannerLoadDisplayHideDestroyAndClick) {
    Start();
    StepSeconds(1);
    TakeEvents();
    AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
    StepSeconds(1);
    EXPECT_EQ(TakeEvents(), (Lines{"bn loaded"}));
    EXPECT_FALSE(sdk().bannerVisible()); // loaded is not shown
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);

    AdsSdk::DisplayBanner();
    Step();
    EXPECT_TRUE(sdk().bannerVisible());
    GameObject* banner = GameObject::Find("AdBanner");
    ASSERT_NE(banner, nullptr);
    // 320x50 device units, 360 of which span the 540 pixels: 480x75 at the bottom centre.
    const Rect r = static_cast<RectTransform*>(banner->transform())->WorldRect();
    EXPECT_NEAR(r.width, 480, 0.5f);
    EXPECT_NEAR(r.height, AdsSdk::BannerHeightPixels(540), 0.5f);
    EXPECT_NEAR(r.height, 75, 0.5f);
    // Centred: the 540 pixel screen less the 480 of the banner leaves 60, half on each side.
    EXPECT_NEAR(r.x, 30, 0.5f);
    EXPECT_NEAR(r.y, 0, 0.5f);

    Tap("AdBanner");
    // One press makes both events, because a banner click also leads out of the game.
    EXPECT_EQ(TakeEvents(), (Lines{"bn clicked", "bn left application"}));
    AdsSdk::HideBanner();
    Step();
    EXPECT_FALSE(sdk().bannerVisible());
    EXPECT_EQ(GameObject::Find("AdBanner"), nullptr);
    AdsSdk::DisplayBanner();

    // A new banner takes the place of the one on screen, which stays until it has loaded.
    AdsSdk::LoadBanner(AdBannerSize::Large, AdBannerPosition::Top);
    Step();
    // The new banner has been asked for but not loaded, and hiding the old one now would leave an
    // empty strip during the latency.
    EXPECT_TRUE(sdk().bannerVisible());
    StepSeconds(1);
    EXPECT_EQ(TakeEvents(), (Lines{"bn loaded"}));
    EXPECT_TRUE(sdk().bannerVisible());
    const Rect top = static_cast<RectTransform*>(GameObject::Find("AdBanner")->transform())->WorldRect();
    // The same scale of 1.5 pixels per device unit: 90 units make 135, and the top edge meets the
    // 960 pixel height.
    EXPECT_NEAR(top.height, 135, 0.5f); // 90 device units
    EXPECT_NEAR(top.y + top.height, 960, 0.5f);

    AdsSdk::DestroyBanner();
    AdsSdk::DisplayBanner(); // nothing left to show
    Step();
    EXPECT_FALSE(sdk().bannerVisible());
    AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
    AdsSdk::DestroyBanner(); // drops the load under way
    StepSeconds(1);
    // Covers both steps above: displaying after a destroy stays silent, and the load dropped on
    // its way reports neither success nor failure.
    EXPECT_TRUE(arrivals.empty());

    config.banner.fillRate = 0;
    sdk().Configure(config);
    AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
    StepSeconds(1);
    EXPECT_EQ(TakeEvents(), (Lines{"bn load failed 509"}));
}

TEST_F(AdsSdkTest, PauseStopsTheLatencyAndTheCountdown) {
    Start();
    // Paused before the first frame, so the whole half second of latency is still to come. The 29
    // and then 1 frames after resuming show that none of the 3 paused seconds was counted.
    AdsSdk::OnApplicationPause(true);
    EXPECT_TRUE(sdk().paused());
    StepSeconds(3);
    EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
    AdsSdk::OnApplicationPause(false);
    Step(29);
    EXPECT_FALSE(AdsSdk::IsRewardedVideoAvailable());
    Step(1);
    ASSERT_TRUE(AdsSdk::IsRewardedVideoAvailable());

    AdsSdk::ShowRewardedVideo();
    StepSeconds(1);
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 4 s");
    AdsSdk::OnApplicationPause(true);
    StepSeconds(10);
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 4 s");
    AdsSdk::OnApplicationPause(false);
    TakeEvents();
    // One of the 5 seconds ran before the pause, so 4 remain: nothing at 3.9, the end by 4.1. Time
    // counted during the 10 paused seconds would bring the end earlier.
    StepSeconds(3.9f);
    EXPECT_TRUE(arrivals.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(Events(), (Lines{"rv ended"}));
}

TEST_F(AdsSdkTest, TheIdsTextsAndIntegrationCheckOfTheAgent) {
    config.seed = 5;
    sdk().Configure(config);
    const std::string id = AdsSdk::GetAdvertiserId();
    // The shape of a random UUID: 8-4-4-4-12 lower-case hex digits, version 4, variant 8 to b.
    std::string shape;
    // Turns each hex digit into h and anything unexpected, capitals included, into a question
    // mark, so one comparison checks the length, the dashes and the digits. The cast is needed
    // because isxdigit is undefined for negative char values.
    for (char ch : id)
        shape += ch == '-' ? '-'
                           : (std::isxdigit(static_cast<unsigned char>(ch)) && !std::isupper(ch) ? 'h' : '?');
    EXPECT_EQ(shape, "hhhhhhhh-hhhh-hhhh-hhhh-hhhhhhhhhhhh") << id;
    // Counting from 0, the third group starts at 14 (8 digits, a dash, 4 digits, a dash) and the
    // fourth at 19. Those two places hold the version and the variant.
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_EQ(AdsSdk::GetAdvertiserId(), id);
    config.seed = 6;
    sdk().Configure(config);
    // The id follows from the seed: the same on every call, another one once the seed changes.
    EXPECT_NE(AdsSdk::GetAdvertiserId(), id);
    EXPECT_EQ(AdsSdk::PluginVersion(), "7.3.0-sandbox");

    AdsSdk::ValidateIntegration();
    config.appKey.clear();
    sdk().Configure(config);
    // The check looks at the configured key and needs no Init, which this test never calls.
    AdsSdk::ValidateIntegration();
    EXPECT_EQ(LogLinesWith("AdsSdk: integration"),
              (Lines{"AdsSdk: integration valid", "AdsSdk: integration invalid: no app key configured"}));
}

// The game's own screen under the ads: a full-screen button counting its clicks.
class AdsOverlayInputTest : public AdsSdkTest {
protected:
    // The builder runs again on each load of scene 0, making a new canvas and button, while the
    // click count lives in the fixture and goes on across a reload.
    AdsOverlayInputTest() {
        world().RegisterScene(0, "game", [this] {
            GameObject* go = GameObject::CreateWith<RectTransform>("GameCanvas");
            go->AddComponent<Canvas>();
            RectTransform* rt = engine::uibuild::NewStretched("GameButton", go->transform());
            rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
            GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        });
        world().LoadSceneNow(0);
    }
    // Presses a place on the screen and not a named element, so whatever lies on top takes it.
    // That is what shows whether the ad lets a press through to the game.
    void PressAt(Vec2 p) {
        PointerDown(p);
        Step();
        PointerUp(p);
        Step(2);
    }
    int gameClicks = 0;
};

TEST_F(AdsOverlayInputTest, AFullScreenAdTakesThePressesAndItsButtonsMakeTheEvents) {
    Start();
    StepSeconds(1);
    TakeEvents();
    // Before any ad is up the middle of the screen belongs to the game's button; without this
    // check, a button that never worked would pass as covered.
    PressAt({270, 480});
    EXPECT_EQ(gameClicks, 1);

    AdsSdk::ShowRewardedVideo();
    Step();
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 5 s");
    EXPECT_EQ(TextOf("AdRewardText"), "(none)");
    const Vec3 video =
        static_cast<RectTransform*>(GameObject::Find("AdVideoBody")->transform())->WorldCenter();
    PressAt({video.x, video.y});
    PressAt({10, 10}); // the backdrop: nothing of the ad, and not the game either
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(TakeEvents(),
              (Lines{"rv opened", "rv available False", "rv started", "rv clicked DefaultRewardedVideo"}));

    // A level finished behind the ad reloads the scene: the ad stays on screen and working.
    world().LoadScene(0);
    StepSeconds(5);
    EXPECT_EQ(TextOf("AdRewardText"), "Reward earned!");
    EXPECT_EQ(TextOf("AdCountdown"), "(none)");
    Tap("AdCloseButton");
    EXPECT_EQ(TakeEvents(), (Lines{"rv ended", "rv rewarded DefaultRewardedVideo 1 Coins", "rv closed"}));
    PressAt({270, 480});
    EXPECT_EQ(gameClicks, 2); // the reloaded scene's button, no longer under the ad
    // One canvas for the reloaded game and one for the ads: the overlay survived the reload
    // without being made a second time.
    EXPECT_EQ(world().FindObjectsOfType<Canvas>().size(), 2u);
}

// ---- pixels ---------------------------------------------------------------------------------

struct Screen {
    int width, height;
};
// GoogleTest finds this through the type's namespace and uses it to print the parameter; otherwise
// it would show the raw bytes of the struct.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// Declared before the world so the renderer goes while GL is current.
struct GlFirst {
    explicit GlFirst(Screen s) : gl(s.width, s.height) {}
    GlTestContext gl;
};

// Bases are built left to right and destroyed in reverse, so GlFirst must stay ahead of
// AdsSdkTest: the context exists before the world and outlives it.
class AdsOverlayPixelsTest : public ::testing::WithParamInterface<Screen>, public GlFirst, public AdsSdkTest {
protected:
    AdsOverlayPixelsTest() : GlFirst(GetParam()) {}

    Rect RectOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // A function that returns a value cannot use ASSERT, so a missing element is noted as a
        // failure and an empty rectangle lets the test go on.
        EXPECT_NE(go, nullptr) << name;
        return go ? static_cast<RectTransform*>(go->transform())->WorldRect() : Rect{};
    }
    // The pixel at a point given as fractions of an element's screen rectangle.
    Color32 At(const Rect& r, float fx, float fy) {
        // Fractions and pixels count from the lower left corner, as the rectangles do: a height of
        // 0.08 is close to the element's bottom edge.
        return gl.PixelAt(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }
    void Look(const std::string& name) {
        // Frames must pass with rendering on before a pixel is read, so callers switch
        // renderFrames back on before looking.
        Step(2);
        if (const char* dir = std::getenv("SM_ADS_SCREENSHOTS"))
            gl.WritePng(std::string(dir) + "/" + name + "-" + std::to_string(GetParam().width) + "x" +
                        std::to_string(GetParam().height) + ".png");
    }
    static int Sum(Color32 c) { return c.r + c.g + c.b; }
};

TEST_P(AdsOverlayPixelsTest, TheTestAdsDrawOverTheGame) {
    if (!gl.ok()) SM_SKIP_UNLESS_CI("no off-screen GL context: " << gl.error());
    ASSERT_TRUE(LoadUiFonts());
    gl.context().BindFramebuffer();
    world().input().SetScreenSize(GetParam().width, GetParam().height);
    InstallRenderer(world());
    world().renderFrames = false; // only the frames looked at are drawn
    Start();
    AdsSdk::LoadBanner(AdBannerSize::Banner, AdBannerPosition::Bottom);
    // Attached after the load was requested, yet in time, because the loaded event cannot come
    // before a later frame.
    sdk().onBannerAdLoadedEvent += Delegate<>::From([] { AdsSdk::DisplayBanner(); });
    StepSeconds(1);
    world().renderFrames = true;

    Look("banner");
    const Rect banner = RectOf("AdBanner");
    EXPECT_NEAR(banner.height, AdsSdk::BannerHeightPixels(GetParam().width), 1.f);
    const Color32 face = At(banner, 0.5f, 0.08f);
    EXPECT_GT(face.b, 180);
    EXPECT_GT(face.b, face.r);
    EXPECT_LT(Sum(gl.PixelAt(2, static_cast<int>(banner.height * 0.5f))), 90); // the strip beside it

    AdsSdk::ShowRewardedVideo();
    Look("video");
    const Color32 tag = At(RectOf("AdTestTag"), 0.1f, 0.5f);
    EXPECT_GT(tag.r, 200);
    EXPECT_GT(tag.g, 160);
    EXPECT_LT(tag.b, 110);
    EXPECT_GT(Sum(At(RectOf("AdVideoBody"), 0.1f, 0.5f)), 250);
    EXPECT_LT(Sum(gl.PixelAt(3, 3)), 90);                   // the backdrop
    // The same point as face, read again with the video open: less than a quarter of the
    // brightness means the ad is drawn over the banner and not under it.
    EXPECT_LT(Sum(At(banner, 0.5f, 0.08f)), Sum(face) / 4); // covers the banner
    world().renderFrames = false;
    StepSeconds(5);
    world().renderFrames = true;
    Look("reward");
    const Color32 gold = At(RectOf("AdRewardEarned"), 0.5f, 0.05f);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 150);
    // The video has to be closed first, since a second full-screen ad would be refused while it is
    // open.
    Tap("AdCloseButton");

    AdsSdk::LoadInterstitial();
    world().renderFrames = false;
    StepSeconds(1);
    world().renderFrames = true;
    AdsSdk::ShowInterstitial();
    Look("interstitial");
    const Color32 card = At(RectOf("Card"), 0.95f, 0.5f);
    EXPECT_GT(Sum(card), 3 * 235);
    const Color32 picture = gl.PixelAt(3, GetParam().height / 2);
    // Taken 3 pixels from the left edge at half height, so it also shows that the picture reaches
    // the side of the screen.
    EXPECT_GT(picture.r + picture.b, 2 * picture.g + 60); // the violet to pink picture
}

// A 16:9 and a 20:9 screen of different widths, so the checks hold for both the banner's scaling
// and the taller layout. The names read like 540x960.
INSTANTIATE_TEST_SUITE_P(Phones, AdsOverlayPixelsTest,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 2400}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace smtest
