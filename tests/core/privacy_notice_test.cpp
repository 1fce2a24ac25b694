// The privacy notice: shown with its English text until accepted, once per installation; any
// stored value but 1 shows it again; while it is up the game's buttons take no press.
#include "analytics/BrantPrivacy.h"
#include "core/GameSceneFixture.h"
#include "platform/ui/EventSystem.h"

namespace smtest {
namespace {

using Com::Brantwell::Plexa::BrantSettings::Privacy::BrantPrivacy;

class PrivacyNoticeTest : public GameSceneTest {
protected:
    void Start(std::optional<int> stored) {
        if (stored)
            PlayerPrefs::SetInt("AcceptPrivacy", *stored);
        else
            PlayerPrefs::DeleteKey("AcceptPrivacy");
        Load({TestCategory("Cat_A", TypeOfShoes::Tiger,
                           {TestLevel("A0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 1.f}})})});
        Step();
    }
    BrantPrivacy* Notice() {
        const auto all = world().FindObjectsOfType<BrantPrivacy>(true);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(PrivacyNoticeTest, TheNoticeShowsUntilItsKeyHoldsOne) {
    const struct {
        std::optional<int> stored;
        bool shown;
    } cases[] = {{std::nullopt, true}, {0, true}, {2, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Start(c.stored);
        BrantPrivacy* notice = Notice();
        ASSERT_EQ(notice != nullptr, c.shown);
        if (!notice) continue;
        EXPECT_TRUE(notice->m_container->activeInHierarchy());
        EXPECT_FALSE(notice->m_privacyEn.empty());
        EXPECT_EQ(notice->m_privacyText->text(), notice->m_privacyEn);
    }
}

TEST_F(PrivacyNoticeTest, AcceptingStoresOneAndRemovesTheNotice) {
    Start(std::nullopt);
    ASSERT_TRUE(Notice());
    // Under the notice the game's buttons take no press.
    ASSERT_TRUE(EventSystem::TapByName("ButtonPlayRandomLevel"));
    Step(3);
    EXPECT_FALSE(gm().currentLevel);

    ASSERT_TRUE(EventSystem::TapByName("ButtonAcceptPrivacy"));
    Step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("AcceptPrivacy", 0), 1);
    EXPECT_FALSE(Notice());
    ASSERT_TRUE(EventSystem::TapByName("ButtonPlayRandomLevel"));
    Step(3);
    EXPECT_TRUE(gm().currentLevel);

    // The next load of the scene removes it before anything is drawn.
    world().LoadSceneNow(0);
    EXPECT_FALSE(Notice() && Notice()->gameObject()->activeInHierarchy());
    Step();
    EXPECT_FALSE(Notice());
}

TEST_F(PrivacyNoticeTest, TheTutorialsLevelUnderTheNoticeTakesNoPaintUntilItIsAccepted) {
    FirstStart();
    Start(std::nullopt);
    ASSERT_TRUE(Notice());
    ASSERT_TRUE(gm().currentLevel);
    Press();
    Hold(0.5f);
    Release();
    EXPECT_EQ(part(0).currentPositionInPath, 0.f);

    ASSERT_TRUE(EventSystem::TapByName("ButtonAcceptPrivacy"));
    Step(3);
    ASSERT_FALSE(Notice());
    Press();
    Hold(0.5f);
    Release();
    EXPECT_GT(part(0).currentPositionInPath, 0.f);
}

} // namespace
} // namespace smtest
