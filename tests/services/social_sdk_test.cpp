#include "platform/analytics_sdk/EventLog.h"
#include "platform/social_sdk/SocialSdk.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

class SocialSdkTest : public TestWorld {};

TEST_F(SocialSdkTest, InitCompletesInTheDeliveryPhaseOfALaterFrame) {
    int calls = 0;
    bool initialisedInCallback = false;
    SocialSdk::Init([&] {
        ++calls;
        initialisedInCallback = SocialSdk::IsInitialized();
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(initialisedInCallback);
    // Three further frames show that the callback is used up by its first call.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SocialSdkTest, AnInitRequestedDuringAFrameCompletesInTheNextOneNotTheSame) {
    struct Asker : MonoBehaviour {
        int* calls;
        void Update() override {
            // The request is made inside the second frame, so Step(2) ends with it still waiting
            // and the third frame delivers it.
            if (Time::frameCount() == 2) SocialSdk::Init([this] { ++*calls; });
        }
    };
    int calls = 0;
    GameObject::Create("asker")->AddComponent<Asker>()->calls = &calls;
    Step(2);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SocialSdkTest, EveryWaitingRequestGetsItsCallbackAndALongerDelayIsHonoured) {
    // The delay runs from the first request. The one for a is made before frame 1 and the one for
    // b after it, yet both complete in frame 3; a count of its own would hold b back until frame
    // 4.
    SocialSdk::Current().initDelayFrames = 3;
    int a = 0, b = 0;
    SocialSdk::Init([&] { ++a; });
    Step(1);
    SocialSdk::Init([&] { ++b; });
    Step(1);
    EXPECT_EQ(a + b, 0);
    Step(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    SocialSdk::Init(nullptr); // no callback is fine
    Step(3);
}

TEST_F(SocialSdkTest, AppEventsCarryTheValueToSumAsAFloatAndTheParametersExactly) {
    SocialSdk::Init({});
    Step(1);
    // 16777217 is 2^24 + 1, which a float cannot hold: valueToSum becomes 16777216, while the
    // 64-bit integer parameter keeps the last digit.
    SocialSdk::LogAppEvent("Level_Started", 16777217.f, {{"Level_Started", std::int64_t{16777217}}});
    SocialSdk::LogAppEvent("Plain", std::nullopt, {{"who", std::string("me")}, {"share", 0.5}});
    SocialSdk::ActivateApp();
    const auto rec = EventLog::Current().RecordedOf("social");
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec[0]["event"], "initialized");
    EXPECT_EQ(rec[1]["name"], "Level_Started");
    EXPECT_EQ(rec[1]["valueToSum"].get<double>(), 16777216.0);
    EXPECT_EQ(rec[1]["parameters"]["Level_Started"].get<std::int64_t>(), 16777217);
    EXPECT_TRUE(rec[2]["valueToSum"].is_null());
    EXPECT_EQ(rec[2]["parameters"]["who"], "me");
    EXPECT_EQ(rec[2]["parameters"]["share"], 0.5);
    EXPECT_EQ(rec[3]["event"], "activate_app");
}

TEST_F(SocialSdkTest, EventsSentBeforeInitialisationArriveAfterIt) {
    SocialSdk::LogAppEvent("Early", 1.f, {});
    SocialSdk::Init({});
    EXPECT_TRUE(EventLog::Current().Recorded().empty());
    Step(1);
    const auto& rec = EventLog::Current().Recorded();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0]["event"], "initialized");
    EXPECT_EQ(rec[1]["name"], "Early");
    // The record carries frame 0, when LogAppEvent was called, not the frame in which it was
    // delivered.
    EXPECT_EQ(rec[1]["frame"], 0);
}

} // namespace
} // namespace smtest
