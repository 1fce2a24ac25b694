// The analytics manager: one per run across scene loads, the social network's start-up, and the
// three level events as the social network records them.
#include "analytics/SDKManager.h"
#include "platform/analytics_sdk/EventLog.h"
#include "platform/social_sdk/SocialSdk.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// Loads a scene holding one manager, so a test begins before any frame has run, with the manager
// present and the social SDK not yet up. The tests then step frames, reload the scene, or pause
// and resume, and read the effects back from EventLog, where the social and analytics records are
// kept apart. The first step brings the SDK up, so events that depend on it need that step
// beforehand.
class SDKManagerTest : public TestWorld {
protected:
    SDKManagerTest() {
        world().RegisterScene(0, "game",
                              [] { GameObject::Create("SDKManager")->AddComponent<SDKManager>(); });
        world().LoadSceneNow(0);
    }
    // Keeps the recorded order, which lets a test index the events in the order it sent them.
    std::vector<nlohmann::json> Social(const std::string& event) {
        std::vector<nlohmann::json> out;
        for (auto& e : EventLog::Current().RecordedOf("social"))
            if (e["event"] == event) out.push_back(e);
        return out;
    }
};

TEST_F(SDKManagerTest, StartsBothSdksAndReportsOneActivationWhenTheSocialSdkIsUp) {
    ASSERT_TRUE(SDKManager::instance);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    Step(1);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(Social("activate_app").size(), 1u);
    const auto analytics = EventLog::Current().RecordedOf("analytics");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["event"], "initialize");
}

TEST_F(SDKManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesReloads) {
    Step(1);
    // Kept only to compare identity after the reload: the scene builds another manager, and
    // instance must still point to this one.
    SDKManager* first = SDKManager::instance.get();
    world().LoadScene(0);
    Step(2);
    EXPECT_EQ(SDKManager::instance.get(), first);
    EXPECT_EQ(world().FindObjectsOfType<SDKManager>().size(), 1u);
    // Already initialised: the copy asks for nothing, so no second activation.
    EXPECT_EQ(Social("activate_app").size(), 1u);
    EXPECT_EQ(EventLog::Current().RecordedOf("analytics").size(), 1u);
}

TEST_F(SDKManagerTest, ACopyMadeBeforeTheSdkIsUpAsksAgainAndItsCallbackOutlivesIt) {
    GameObject::Create("copy")->AddComponent<SDKManager>(); // destroyed at the end of the frame
    Step(2);
    EXPECT_EQ(world().FindObjectsOfType<SDKManager>().size(), 1u);
    // One activation for each manager: both asked before the SDK was up, and the copy's request is
    // still answered although the copy is gone.
    EXPECT_EQ(Social("activate_app").size(), 2u);
}

TEST_F(SDKManagerTest, ResumingReportsAnActivationOnlyOnceInitialisedAndPausingNever) {
    world().ApplicationPause(false);
    EXPECT_TRUE(Social("activate_app").empty());
    Step(1);
    world().ApplicationPause(true);
    // This one comes from the start-up, so the pause added nothing; the resume below makes it two.
    EXPECT_EQ(Social("activate_app").size(), 1u);
    world().ApplicationPause(false);
    EXPECT_EQ(Social("activate_app").size(), 2u);
}

TEST_F(SDKManagerTest, LevelEventsCarryTheNumberAsValueAndAsTheirOneParameter) {
    Step(1);
    SDKManager::instance->LevelStarted(7, 7.0);
    SDKManager::instance->LevelCanceled(0, 0.0);
    SDKManager::instance->LevelFinished(123456789, 123456789.0);
    const auto events = Social("app_event");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "Level_Started");
    EXPECT_EQ(events[0]["valueToSum"].get<double>(), 7.0);
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"Level_Started", 7}}));
    // The recorded name is Level_Cancel, not the method's LevelCanceled, and the parameter's key
    // repeats it.
    EXPECT_EQ(events[1]["name"], "Level_Cancel");
    EXPECT_EQ(events[1]["valueToSum"].get<double>(), 0.0);
    EXPECT_EQ(events[1]["parameters"], (nlohmann::json{{"Level_Cancel", 0}}));
    EXPECT_EQ(events[2]["name"], "Level_Finished");
    // The sum passes through a float, which near this size holds only multiples of 8, so 123456789
    // becomes 123456792. The parameter stays an integer and keeps every digit.
    EXPECT_EQ(events[2]["valueToSum"].get<double>(), static_cast<double>(123456789.f));
    EXPECT_EQ(events[2]["parameters"]["Level_Finished"].get<std::int64_t>(), 123456789);
}

} // namespace
} // namespace smtest
