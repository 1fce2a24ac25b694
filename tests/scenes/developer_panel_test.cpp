// The ads kit as the scene places it and the hidden developer panel: the key and the corner
// long press, every button reaching its target (or nothing when the target is missing), the
// debug ad stand-ins covering the game's UI.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/debugs/AdsDebugManager.h"
#include "ads/debugs/RewardedDebug.h"
#include "core/GameManager.h"
#include "platform/ads_sdk/AdOverlay.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiBuild.h"
#include "scene_controls/DeveloperPanelToggle.h"
#include "scenes/AdsKitObjects.h"
#include "scenes/DeveloperPanel.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

namespace Ads = Com::Brantwell::Plexa::Ads;
using engine::uibuild::AddImage;
using engine::uibuild::AddText;
using engine::uibuild::NewRect;
using newScripts::GameManager;

// SetUp gives this to the network, and the kit's test expects to find the same text in the ads
// manager.
constexpr const char* kConfiguredKey = "developer-panel-test-key";

// A small game scene: the game's canvas with a button in the top-left corner and one over the
// whole screen, the event system, a controller showing its coins, the ads kit and the panel.
class DeveloperPanelTest : public TestWorld {
protected:
    // Prepares what the scene needs but does not load it, so a test can still change the flags or
    // the screen size before it calls Load.
    void SetUp() override {
        store_.Open((dataDir() / "settings.db").string());
        PlayerPrefs::SetStore(&store_);
        AdsConfig network;
        network.appKey = kConfiguredKey;
        // Short load times keep the tests quick: the kit's test waits 0.5 s and then expects the
        // interstitial and the rewarded ad to be ready.
        network.rewarded.loadLatency = 0.1f;
        network.interstitial.loadLatency = 0.1f;
        network.banner.loadLatency = 0.1f;
        AdsSdk::Current().Configure(network);
        AnalyticsSdk::Initialize();
        // The lambda runs at each load of scene 0, so the reload button gets the same scene again,
        // built from the flags as they stand then.
        world().RegisterScene(0, "game", [this] { BuildScene(); });
        // The tools as a debug build, or a run with --developer, has them.
        DeveloperPanelToggle::allowed = true;
    }
    // Both are shared beyond this fixture. The store is a member and dies with it, so PlayerPrefs
    // must let go of the pointer first.
    void TearDown() override {
        DeveloperPanelToggle::allowed = false;
        PlayerPrefs::SetStore(nullptr);
    }

    void Load() {
        world().LoadSceneNow(0);
        Step();
    }

    void BuildScene() {
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("GameCanvas");
        canvasGo->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* root = static_cast<RectTransform*>(canvasGo->transform());
        auto* cover = NewRect("GameButton", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}, {0, 0});
        AddImage(cover, nullptr, Color::White());
        cover->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
        // Added after the full-screen button, so it lies over it and a press in the corner lands
        // here.
        auto* corner = NewRect("CornerButton", root, {0, 1}, {0, 1}, {200, 200}, {0, 0});
        AddImage(corner, nullptr, Color::White());
        corner->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++cornerClicks; });
        // The controller and the kit are optional, so that one test can press the panel's buttons
        // with their targets missing.
        if (withController) {
            auto* coins = AddText<RichText>(NewRect("CoinsText", root, {1, 1}, {1, 1}, {200, 80}, {0, 0}), "",
                                            40, Color::Black());
            GameObject::Create("GameManager")->AddComponent<GameManager>()->coinsText = coins;
        }
        if (withKit) BuildAdsKit();
        // Built last on the same canvas, so that the open panel lies over both game buttons and
        // takes their presses.
        BuildDeveloperPanel(root);
    }

    // Looked up afresh on each call because a reload replaces the object. The scene must be
    // loaded, as the result is dereferenced unchecked.
    static DeveloperPanelToggle& toggle() {
        return *World::Current().FindObjectOfType<DeveloperPanelToggle>();
    }
    // Asks only whether the name can be found; the tests read a miss as hidden, so a closed panel
    // must not turn up in Find.
    static bool Shows(const std::string& name) { return GameObject::Find(name) != nullptr; }
    // Needs the kit in the scene, so a test that clears withKit must not call it.
    static Ads::Debugs::RewardedDebug& rewarded() {
        return *Ads::Debugs::AdsDebugManager::Instance()->m_rewardedDebug;
    }
    // Sends the tap through the event system, so whatever lies on top takes it, and then runs two
    // frames so that its effect can be seen.
    void Tap(const std::string& name) {
        ASSERT_TRUE(EventSystem::TapByName(name)) << name << " is not on screen";
        Step(2);
    }
    void PressKey(const std::string& key) {
        // Down and up get a frame each, and the key is up again on return, so calling this twice
        // gives two separate presses.
        world().input().KeyDown(key);
        InputEvent up;
        up.kind = InputEvent::Kind::KeyUp;
        up.key = key;
        Step();
        world().input().Queue(up);
        Step();
    }
    void Open() {
        PressKey("d");
        ASSERT_TRUE(toggle().isOpen());
    }

    // Both flags are read while the scene is being built, so a test has to set them before Load.
    bool withController = true;
    bool withKit = true;
    int gameClicks = 0;
    int cornerClicks = 0;

private:
    SettingsStore store_;
};

// ---- opening ---------------------------------------------------------------------------------

TEST_F(DeveloperPanelTest, StartsHiddenWithBothAdStandInsHidden) {
    Load();
    EXPECT_FALSE(toggle().isOpen());
    EXPECT_FALSE(Shows("DevClose"));
    EXPECT_FALSE(Shows("DebugRewardedPanel"));
    EXPECT_FALSE(Shows("DebugInterstitialPanel"));
}

TEST_F(DeveloperPanelTest, TheKeyOpensItWithOneLineAndClosesItAgain) {
    Load();
    PressKey("d");
    EXPECT_TRUE(Shows("DeveloperPanel"));
    // The whole list is compared, so a second line logged on opening would fail as well.
    EXPECT_EQ(LogLinesWith("DeveloperPanel:"), std::vector<std::string>{"DeveloperPanel: open"});
    PressKey("d");
    EXPECT_FALSE(Shows("DeveloperPanel"));
    PressKey("x");
    EXPECT_FALSE(Shows("DeveloperPanel"));
    // Still the one line from opening: neither closing nor an unrelated key logs under this
    // prefix.
    EXPECT_EQ(LogLinesWith("DeveloperPanel:").size(), 1u);
}

// The cases sit close to both sides of each limit. On a 540 wide screen 12 % is about 65 pixels:
// 60 across and 960 - 900 = 60 down opens the panel, while 75 across, or 960 - 885 = 75 down, does
// not.
struct CornerPress {
    const char* name;
    Vec2 screen;   // pixels
    // y counts upwards, so on a screen 960 high a y of 940 is 20 pixels below the top edge.
    Vec2 at;       // where the finger goes down, pixels from the bottom left
    // 6 pixels pass as a tremor and 30 cancel the press, so the tolerance has to lie between the
    // two.
    float drift;   // pixels the finger moves to the right halfway through the hold
    float seconds; // how long it is held
    bool opens;
};

// Lets the test framework name the case in a failure message instead of printing the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& os, const CornerPress& c) { return os << c.name; }

class CornerLongPress : public DeveloperPanelTest, public ::testing::WithParamInterface<CornerPress> {};

TEST_P(CornerLongPress, OpensOnlyWhenHeldStillLongEnoughInTheTopLeftSquare) {
    const CornerPress& c = GetParam();
    world().input().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Load();
    TouchDown(0, c.at);
    Step();
    StepSeconds(c.seconds / 2);
    // Moving halfway leaves 0.8 s on each side in the 1.6 s cases. The 1.2 s case shows that this
    // is too short, so a hold that started over at the new place could not open the panel either.
    if (c.drift != 0) TouchMove(0, c.at + Vec2(c.drift, 0));
    StepSeconds(c.seconds / 2);
    // It opens while the finger is still down.
    EXPECT_EQ(toggle().isOpen(), c.opens);
    TouchUp(0, c.at + Vec2(c.drift, 0));
    Step(2);
    // Checked again after the release, which must neither open the panel nor close it.
    EXPECT_EQ(toggle().isOpen(), c.opens);
    EXPECT_EQ(Logged("DeveloperPanel: open"), c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CornerLongPress,
    ::testing::Values(CornerPress{"HeldInTheCorner", {540, 960}, {20, 940}, 0, 1.6f, true},
                      CornerPress{"ShortPress", {540, 960}, {20, 940}, 0, 1.2f, false},
                      CornerPress{"AtTheSquaresInnerCorner", {540, 960}, {60, 900}, 0, 1.6f, true},
                      CornerPress{"RightOfTheSquare", {540, 960}, {75, 940}, 0, 1.6f, false},
                      CornerPress{"BelowTheSquare", {540, 960}, {20, 885}, 0, 1.6f, false},
                      CornerPress{"BottomLeftCorner", {540, 960}, {20, 20}, 0, 1.6f, false},
                      CornerPress{"SmallTremor", {540, 960}, {20, 940}, 6, 1.6f, true},
                      CornerPress{"SlidOff", {540, 960}, {20, 940}, 30, 1.6f, false},
                      // The square grows with the screen: 12 % of 1080 pixels is about 130.
                      CornerPress{"WidePhone", {1080, 2400}, {120, 2280}, 0, 1.6f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeveloperPanelTest, TheLongPressFiresOnceAndItsReleaseClicksNothingUnderIt) {
    Load();
    TouchDown(0, {20, 940});
    Step();
    // Long enough for a second hold to run out within the first, which would toggle the panel shut
    // if the press could fire twice.
    StepSeconds(4.f);
    EXPECT_TRUE(toggle().isOpen()) << "held on: the panel stays open, no second toggle";
    TouchUp(0, {20, 940});
    Step(2);
    EXPECT_TRUE(toggle().isOpen());
    // The press began on the corner button; the panel came up over it before the release.
    EXPECT_EQ(cornerClicks, 0);
    // A second long press closes it.
    TouchDown(0, {20, 940});
    Step();
    StepSeconds(1.6f);
    EXPECT_FALSE(toggle().isOpen());
    // Closing logs nothing, so one line means one opening; a panel that had shut and opened again
    // during the long hold would have logged two.
    EXPECT_EQ(LogLinesWith("DeveloperPanel:").size(), 1u);
}

TEST_F(DeveloperPanelTest, TheHoldRunsOnUnscaledTime) {
    Load();
    // With the scale at 0 a timer fed by game time would never advance, so the panel can open only
    // if the hold counts real frame time.
    Time::SetTimeScale(0.f);
    TouchDown(0, {20, 940});
    Step(96); // 1.6 s of frames; game time stands still
    Time::SetTimeScale(1.f);
    EXPECT_TRUE(toggle().isOpen());
}

// ---- the buttons -----------------------------------------------------------------------------

struct Verdict {
    const char* button;
    // The full text of the log line. The test searches for a part of it and compares the whole, so
    // the True or False at the end counts.
    const char* line;
};

std::ostream& operator<<(std::ostream& os, const Verdict& v) { return os << v.button; }

class DebugRewardedVerdict : public DeveloperPanelTest, public ::testing::WithParamInterface<Verdict> {};

TEST_P(DebugRewardedVerdict, TheStandInShowsOverThePanelAndItsVerdictIsLogged) {
    Load();
    Open();
    Tap("DevRewardedDebug");
    EXPECT_TRUE(Shows("DebugRewardedPanel"));
    EXPECT_TRUE(rewarded().adView);
    // It covers the panel and the game: their buttons cannot be reached under it.
    EXPECT_TRUE(EventSystem::TapByName("DevClose"));
    EXPECT_TRUE(EventSystem::TapByName("GameButton"));
    Step(4);
    EXPECT_TRUE(toggle().isOpen());
    EXPECT_EQ(gameClicks, 0);

    Tap(GetParam().button);
    EXPECT_FALSE(Shows("DebugRewardedPanel"));
    // One entry exactly: a verdict reported twice would fail here.
    EXPECT_EQ(LogLinesWith("debug reward"), std::vector<std::string>{GetParam().line});
    EXPECT_TRUE(toggle().isOpen()) << "the panel stays for the next try";
}

INSTANTIATE_TEST_SUITE_P(Cases, DebugRewardedVerdict,
                         ::testing::Values(Verdict{"DebugFinish", "DeveloperPanel: debug reward True"},
                                           Verdict{"DebugSkip", "DeveloperPanel: debug reward False"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(DeveloperPanelTest, TheRewardedStandInTimingOutLogsNoVerdict) {
    Load();
    Open();
    Tap("DevRewardedDebug");
    StepSeconds(static_cast<float>(rewarded().initialTime) + 0.2f);
    EXPECT_FALSE(Shows("DebugRewardedPanel"));
    // Running out of time is neither a finish nor a skip, so neither True nor False may be logged.
    EXPECT_TRUE(LogLinesWith("debug reward").empty());
}

TEST_F(DeveloperPanelTest, TheInterstitialStandInCountsDownAndSkips) {
    Load();
    Open();
    Tap("DevInterstitialDebug");
    ASSERT_TRUE(Shows("DebugInterstitialPanel"));
    EXPECT_EQ(GameObject::Find("DebugInterstitialPanel")
                  ->transform()
                  ->Find("Card/Countdown/TimeLeft")
                  ->GetComponent<Text>()
                  ->text(),
              "time left : 4 s");
    Tap("DebugSkip");
    EXPECT_FALSE(Shows("DebugInterstitialPanel"));
    EXPECT_FALSE(AdsSdk::Current().fullScreenAdShowing()) << "the stand-in never reaches the network";
}

TEST_F(DeveloperPanelTest, TheRealInterstitialWaitsForThePacingGate) {
    Load();
    auto& ads = *Ads::AdsManager::Instance();
    // Two seconds leave plenty of room for the early press: opening, tapping and the ten steps
    // take 14 frames, about a quarter of a second at 60 a second.
    ads.timeInterstitialShow = 2.f;
    Open();
    Tap("DevInterstitial");
    Step(10);
    // The press must stop at the gate, before the manager's call is logged and before the network
    // shows anything.
    EXPECT_FALSE(Logged("AdsManager::ShowInterstitial called"));
    EXPECT_FALSE(AdsSdk::Current().fullScreenAdShowing());

    // Added to the frames already run, this passes the 2 s wait, and the ad's 0.1 s load is long
    // over.
    StepSeconds(2.f);
    ASSERT_TRUE(ads.canShowInterstitial);
    Tap("DevInterstitial");
    Step(2);
    EXPECT_TRUE(Logged("AdsManager::ShowInterstitial called"));
    EXPECT_TRUE(AdsSdk::Current().fullScreenAdShowing());
    EXPECT_TRUE(Shows("AdCloseButton")) << "the SDK's test ad is on screen";
}

TEST_F(DeveloperPanelTest, GiveMoneyAddsAThousandCoinsAndShowsThem) {
    Load();
    // The count is static and not tied to one scene, so the test sets a known start after the
    // load: 250 + 1000 gives 1250, and the second press 2250.
    GameManager::coins = 250;
    Open();
    Tap("DevGiveMoney");
    EXPECT_EQ(GameManager::coins, 1250);
    EXPECT_EQ(GameObject::Find("CoinsText")->GetComponent<RichText>()->text(), "1250");
    Tap("DevGiveMoney");
    EXPECT_EQ(GameManager::coins, 2250);
}

TEST_F(DeveloperPanelTest, ClearSavedDeletesEveryKeyOnTheSecondPress) {
    Load();
    PlayerPrefs::SetInt("Coins", 40);
    // A key made up for this test: it goes only if the whole store is emptied, not just a list of
    // known names.
    PlayerPrefs::SetString("SomeOtherPart", "kept until now");
    Open();
    Tap("DevClearSaved");
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins")) << "one press only arms it";
    Tap("DevClearSaved");
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SomeOtherPart"));
    EXPECT_TRUE(Logged("Stats Data cleared"));
}

TEST_F(DeveloperPanelTest, ReloadBuildsTheSceneAgainWithThePanelHidden) {
    Load();
    // The Ref turns empty once its object is destroyed, where a raw pointer would dangle; the
    // check after the reload depends on that.
    const Ref<GameManager> before(GameManager::Instance());
    const auto loads = world().sceneLoadCount();
    Open();
    Tap("DevReloadScene");
    Step();
    // Exactly one more load, so a press that asked for the scene twice would fail.
    EXPECT_EQ(world().sceneLoadCount(), loads + 1);
    EXPECT_FALSE(before) << "the old controller went with its scene";
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_FALSE(toggle().isOpen());
    EXPECT_NE(Ads::Debugs::AdsDebugManager::Instance(), nullptr);
}

TEST_F(DeveloperPanelTest, CloseHidesIt) {
    Load();
    Open();
    Tap("DevClose");
    EXPECT_FALSE(toggle().isOpen());
    EXPECT_EQ(gameClicks, 0) << "the panel's backdrop takes its presses";
}

TEST_F(DeveloperPanelTest, ButtonsWhoseTargetIsMissingDoNothing) {
    withController = false;
    withKit = false;
    Load();
    Open();
    // Counted after Open, so the line logged on opening is not part of the difference.
    const std::size_t lines = LogLines().size();
    const auto loads = world().sceneLoadCount();
    for (const char* button : {"DevInterstitial", "DevGiveMoney", "DevClearSaved", "DevReloadScene"})
        Tap(button);
    // Only the clear button's first press speaks: it asks for the second.
    EXPECT_EQ(LogLines().size(), lines + 1);
    // Without its target the reload button must leave the scene alone, not load it by some other
    // way.
    EXPECT_EQ(world().sceneLoadCount(), loads);
    EXPECT_TRUE(toggle().isOpen());
}

// ---- the kit in the scene ----------------------------------------------------------------------

TEST_F(DeveloperPanelTest, TheKitTakesTheConfiguredKeyAndTheSdkStartsWithIt) {
    Load();
    ASSERT_NE(Ads::AdsManager::Instance(), nullptr);
    EXPECT_EQ(Ads::AdsManager::Instance()->appKeyAndroid, kConfiguredKey);
    EXPECT_TRUE(AdsSdk::Current().initialized());
    // Every manager was there to subscribe when the coordinator woke.
    EXPECT_TRUE(LogLinesWith("=> no ").empty());
    // The order is checked along with the names: interstitial, banner, then rewarded video, each
    // registering once.
    EXPECT_EQ(
        LogLinesWith("::Register called"),
        (std::vector<std::string>{"InterstitialManager::Register called", "BannerManager::Register called",
                                  "RewardedVideoManager::Register called"}));
    StepSeconds(0.5f);
    EXPECT_TRUE(AdsSdk::IsInterstitialReady());
    EXPECT_TRUE(AdsSdk::IsRewardedVideoAvailable());
}

TEST_F(DeveloperPanelTest, TheStandInsDrawBetweenTheGameAndTheSdksTestAds) {
    Load();
    const Canvas* game = GameObject::Find("GameCanvas")->GetComponent<Canvas>();
    const Canvas* debug = GameObject::Find("DebugCanvas")->GetComponent<Canvas>();
    EXPECT_GT(debug->drawDepth(), 70.f) << "over the game's canvas, its model cameras and its coins";
    EXPECT_GT(debug->drawDepth(), game->drawDepth());
    EXPECT_LT(debug->drawDepth(), AdOverlay::kDrawDepth);
    EXPECT_EQ(debug->referenceResolution(), game->referenceResolution());
}

} // namespace
} // namespace smtest
