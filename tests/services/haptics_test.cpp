/*
 * Checks that pulses sent through the static Haptics calls reach an installed back end in order
 * while the switch is on, and that the switch keeps its state across a scene load.
 */
#include "support/RecordingHaptics.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

class HapticsTest : public TestWorld {};

TEST_F(HapticsTest, PulsesReachTheBackEndOnlyWhileSwitchedOn) {
    auto& rec = RecordingHaptics::Install();
    EXPECT_TRUE(Haptics::enabled());
    Haptics::Light();
    Haptics::Medium();
    Haptics::SetEnabled(false);
    Haptics::Success();
    Haptics::SetEnabled(true);
    Haptics::Success();
    // The Success sent while switched off is dropped, not queued: it would otherwise show up twice
    // here.
    EXPECT_EQ(rec.played,
              (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Medium, HapticPulse::Success}));
}

TEST_F(HapticsTest, TheSwitchOutlivesASceneLoad) {
    world().RegisterScene(0, "game", [] { GameObject::Create("thing"); });
    world().LoadSceneNow(0);
    Haptics::SetEnabled(false);
    world().LoadScene(0);
    Step(1);
    // The count of 2 is LoadSceneNow plus the LoadScene finished by the step.
    EXPECT_EQ(world().sceneLoadCount(), 2u);
    EXPECT_FALSE(Haptics::enabled());
}

TEST_F(HapticsTest, WithoutABackEndPulsesGoNowhere) {
    Haptics::Light();
    EXPECT_EQ(Haptics::Service().backend(), nullptr);
}

} // namespace
} // namespace smtest
