// The debug panels that imitate full-screen ads: both start hidden; skip, finish and time-out
// through real presses; the countdown label; a new request made from the finish callback.
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/debugs/AdsDebugManager.h"
#include "ads/debugs/InterstitialDebug.h"
#include "ads/debugs/RewardedDebug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuild.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

namespace Debugs = Com::Brantwell::Plexa::Ads::Debugs;
using engine::uibuild::AddImage;
using engine::uibuild::AddText;
using engine::uibuild::NewRect;
using engine::uibuild::NewStretched;

// A panel filling the canvas with a label at the top and its buttons along the bottom.
template <typename Panel>
Panel* BuildPanel(const std::string& name, Transform* canvas, bool withFinish) {
    // The panel's rectangle parents the label and buttons, so deactivating its object hides them
    // all together.
    RectTransform* rt = NewStretched(name, canvas);
    AddImage(rt, nullptr, Color::Black());
    auto* panel = rt->gameObject()->AddComponent<Panel>();
    // Object names are built from the panel's name, which lets a test press a button by name:
    // "Rewarded" yields "RewardedSkip" and "RewardedFinish".
    auto button = [&](const std::string& buttonName, Vec2 pos) {
        RectTransform* b = NewRect(buttonName, rt, {0.5f, 0.f}, {0.5f, 0.5f}, {300, 120}, pos);
        AddImage(b, nullptr, Color::White());
        return b->gameObject()->AddComponent<Button>();
    };
    panel->m_skipButton = button(name + "Skip", {-250, 200});
    panel->m_timeLeftText =
        AddText(NewRect(name + "TimeLeft", rt, {0.5f, 1.f}, {0.5f, 1.f}, {800, 100}, {0, -100}), "", 60,
                Color::White());
    // The finish button is a member the interstitial instantiation doesn't use, so the
    // compile-time test drops this assignment for that type, and `withFinish` matters for the
    // rewarded panel alone.
    if constexpr (std::is_same_v<Panel, Debugs::RewardedDebug>)
        if (withFinish) panel->m_buttonFinish = button(name + "Finish", {250, 200});
    return panel;
}

// Loads a canvas with both panels and their manager before each test body runs. The panel pointers
// are filled in by the scene builder and are owned by the scene, not by the fixture.
class AdDebugTest : public TestWorld {
protected:
    AdDebugTest() {
        world().RegisterScene(0, "game", [this] {
            auto* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
            canvasGo->AddComponent<Canvas>();
            GameObject::Create("EventSystem")->AddComponent<EventSystem>();
            interstitial =
                BuildPanel<Debugs::InterstitialDebug>("Interstitial", canvasGo->transform(), false);
            rewarded = BuildPanel<Debugs::RewardedDebug>("Rewarded", canvasGo->transform(), true);
            auto* manager = GameObject::Create("AdsDebugManager")->AddComponent<Debugs::AdsDebugManager>();
            manager->m_interstitialDebug = interstitial;
            manager->m_rewardedDebug = rewarded;
        });
        world().LoadSceneNow(0);
    }

    static Debugs::AdsDebugManager& manager() { return *Debugs::AdsDebugManager::Instance(); }
    // Appends one letter per call instead of storing a flag, so comparing with "T" also proves the
    // callback ran exactly once; a second success would read "TT".
    Com::Brantwell::Plexa::Ads::SuccessCallback Recorder(const std::string& name) {
        return [this, name](bool success) { verdicts[name] += success ? "T" : "F"; };
    }
    // Both the panel's own flag and its object's active state must hold. A false result therefore
    // tells only that one of them is off, which is why the ending test checks the object
    // separately.
    static bool Showing(const Debugs::AdDebug* panel) {
        return panel->adView && panel->gameObject()->activeSelf();
    }
    void Tap(const std::string& name) {
        // A fatal assertion in a helper leaves just the helper, so the calling test continues
        // after a failed press.
        ASSERT_TRUE(EventSystem::TapByName(name)) << name;
        Step(2);
    }

    Debugs::InterstitialDebug* interstitial = nullptr;
    Debugs::RewardedDebug* rewarded = nullptr;
    std::map<std::string, std::string> verdicts;
};

// Comparing the surviving instance with the one noted beforehand shows that the newcomer gave way,
// which a count of one alone wouldn't prove.
TEST_F(AdDebugTest, BothPanelsStartHiddenAndADuplicateManagerRemovesItself) {
    EXPECT_FALSE(interstitial->gameObject()->activeSelf());
    EXPECT_FALSE(rewarded->gameObject()->activeSelf());
    Debugs::AdsDebugManager* first = Debugs::AdsDebugManager::Instance();
    GameObject::Create("AdsDebugManager 2")->AddComponent<Debugs::AdsDebugManager>();
    // The destruction is expected to have taken effect after one frame.
    Step(1);
    EXPECT_EQ(world().FindObjectsOfType<Debugs::AdsDebugManager>().size(), 1u);
    EXPECT_EQ(Debugs::AdsDebugManager::Instance(), first);
}

// One way for a panel to end, with the letters its callback should leave behind. An empty string
// means no callback ran.
struct EndingCase {
    const char* name;
    bool rewardedPanel;
    const char* tap; // none: let the countdown run out
    const char* verdicts;
    // Makes a failing case print its name in place of its raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const EndingCase& c) { return os << c.name; }
};

class PanelEndingTest : public AdDebugTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PanelEndingTest, EachEndingHidesThePanelWithItsVerdict) {
    const EndingCase& c = GetParam();
    // The two panel types have no common type for the conditional operator, so one side is cast to
    // the base and the other converts to it.
    Debugs::AdDebug* panel = c.rewardedPanel ? static_cast<Debugs::AdDebug*>(rewarded) : interstitial;
    if (c.rewardedPanel)
        manager().ShowRewardedVideoButtonClicked(Recorder("A"));
    else
        manager().ShowInterstitialButtonClicked();
    Step(1);
    ASSERT_TRUE(Showing(panel));
    // A press must end the panel well before the countdown could. Without one, 5.1 s have to
    // outlast the panel's own starting time, which this test leaves at its default.
    if (c.tap)
        Tap(c.tap);
    else
        StepSeconds(5.1f);
    EXPECT_FALSE(Showing(panel));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Indexing the map creates an empty entry when nothing was recorded, so a callback that was
    // never called compares equal to "". Interstitial requests pass no callback, hence their empty
    // verdicts.
    EXPECT_EQ(verdicts["A"], c.verdicts);
}

// Running out of time on the rewarded panel is expected to call nothing at all, unlike skipping,
// which reports failure.
INSTANTIATE_TEST_SUITE_P(Endings, PanelEndingTest,
                         ::testing::Values(EndingCase{"RewardedSkip", true, "RewardedSkip", "F"},
                                           EndingCase{"RewardedFinish", true, "RewardedFinish", "T"},
                                           EndingCase{"RewardedTimeOut", true, nullptr, ""},
                                           EndingCase{"InterstitialSkip", false, "InterstitialSkip", ""},
                                           EndingCase{"InterstitialTimeOut", false, nullptr, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A label template with its starting time. The number of labels is also the number of frames for
// which the panel must stay open.
struct CountdownCase {
    const char* name;
    const char* templ;
    int initialTime;
    std::vector<std::string> labels; // after each frame of 0.5 s while showing; closed the frame after
    friend std::ostream& operator<<(std::ostream& os, const CountdownCase& c) { return os << c.name; }
};

class CountdownTest : public AdDebugTest, public ::testing::WithParamInterface<CountdownCase> {};

// Template and starting time are set before the request, so the countdown begins from the case's
// values. Half-second steps are exact in binary, so the remaining time reaches zero without
// rounding error.
TEST_P(CountdownTest, TheLabelCountsWholeSecondsDownAndThePanelClosesAtZero) {
    const CountdownCase& c = GetParam();
    interstitial->m_timeLeftValue = c.templ;
    interstitial->initialTime = c.initialTime;
    manager().ShowInterstitialButtonClicked();
    for (const auto& label : c.labels) {
        Step(1, 0.5f);
        ASSERT_TRUE(Showing(interstitial));
        EXPECT_EQ(interstitial->m_timeLeftText->text(), label);
    }
    // One frame more than the listed labels: from 2 s the remainders are 1.5, 1.0 and 0.5, shown
    // as 1, 1 and 0, and the fourth frame reaches 0 and closes.
    Step(1, 0.5f);
    EXPECT_FALSE(Showing(interstitial));
}

// Starting from 5 s gives nine labels and closes on the tenth frame; starting from 0 lists none,
// so the very first frame must close the panel. The other templates check that each placeholder is
// replaced and that text without one is shown unchanged.
INSTANTIATE_TEST_SUITE_P(
    Templates, CountdownTest,
    ::testing::Values(CountdownCase{"Default",
                                    "time left : {0} s",
                                    5,
                                    {"time left : 4 s", "time left : 4 s", "time left : 3 s",
                                     "time left : 3 s", "time left : 2 s", "time left : 2 s",
                                     "time left : 1 s", "time left : 1 s", "time left : 0 s"}},
                      CountdownCase{"EveryPlaceholder", "{0}:{0}", 2, {"1:1", "1:1", "0:0"}},
                      CountdownCase{"NoPlaceholder",
                                    "Skip in a moment",
                                    2,
                                    {"Skip in a moment", "Skip in a moment", "Skip in a moment"}},
                      CountdownCase{"InitialTimeZero", "time left : {0} s", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the order inside the finish handling: if the panel hid itself or dropped its callback
// after calling it, the request made from within would be lost.
TEST_F(AdDebugTest, ARequestFromTheFinishCallbackShowsThePanelAgainWithItsOwnCallback) {
    auto record = Recorder("A");
    // The second request is made while the first callback is still running, and it brings a
    // different recorder so the two verdicts can't be confused.
    manager().ShowRewardedVideoButtonClicked([this, record](bool success) {
        record(success);
        manager().ShowRewardedVideoButtonClicked(Recorder("B"));
    });
    Step(1);
    Tap("RewardedFinish");
    ASSERT_TRUE(Showing(rewarded));
    Tap("RewardedSkip");
    EXPECT_FALSE(Showing(rewarded));
    // Comparing the whole map shows that each callback ran once, with A keeping its success and B
    // receiving the skip.
    EXPECT_EQ(verdicts, (std::map<std::string, std::string>{{"A", "T"}, {"B", "F"}}));
}

} // namespace
} // namespace smtest
