// The daily-reward scheduler: calendar days of local time (a zone with daylight saving), a
// missed day and a completed run restarting at day 1, a clock set back, the time left, the
// debug offset and the stored claim.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "menus/DailyRewards.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// Unix seconds of a local wall-clock time of the test's zone.
std::int64_t At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A tm_isdst of -1 makes mktime work out for itself whether daylight saving applies on that
    // date. The result depends on TZ, so the test's zone must be set before the first call.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// Runs the scheduler against a store of its own, in a fixed time zone and with a clock that moves
// only when a test moves it. Time zone, store and clock are process-wide, so the order of set-up
// and tear-down matters.
class DailyRewardsTest : public TestWorld {
protected:
    DailyRewardsTest() {
        const char* tz = std::getenv("TZ");
        // Copied, because the setenv below may invalidate the pointer getenv returned. Null
        // records that TZ was not set at all, which is not the same as set to empty.
        savedTz_ = tz ? std::make_unique<std::string>(tz) : nullptr;
        // Spring forward on 29 March 2026: a calendar day of 23 hours.
        setenv("TZ", "Europe/Paris", 1);
        tzset();
        store_.Open((dataDir() / "settings.db").string());
        PlayerPrefs::SetStore(&store_);
        Clock(At(2026, 12, 24, 12));
    }
    ~DailyRewardsTest() override {
        // Detached first: store_ is destroyed right after this body, and PlayerPrefs would be left
        // with a pointer to it.
        PlayerPrefs::SetStore(nullptr);
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Moves the shared clock and has the running scheduler take it in at once, without a frame.
    // The constructor calls this before there is a scheduler, hence the null test.
    void Clock(std::int64_t t) {
        DailyRewardsClock::Current().Fix(t);
        if (scheduler_) scheduler_->TickTime();
    }
    // A scheduler as a start of the game makes it: its stored claim read, its first frame run.
    DailyRewards& Start() {
        auto* go = GameObject::Create("DailyRewards");
        scheduler_ = go->AddComponent<DailyRewards>();
        // Days 1 to 6 get 100 to 600 and day 7 gets -1. Rewards and the claim handler are in place
        // before Step, because the scheduler initialises itself in its first frame.
        for (int d = 1; d <= 7; ++d)
            scheduler_->rewards.push_back({"Coins", d < 7 ? 100 * d : -1, nullptr});
        scheduler_->onClaimPrize += Delegate<int>::From([this](int day) { claimed_.push_back(day); });
        Step();
        return *scheduler_;
    }
    // CheckRewards must come first: it works out the claimable day for the new time, and
    // ClaimPrize acts on that. When nothing is due, claimed_ stays as it was.
    void ClaimAt(std::int64_t t) {
        Clock(t);
        scheduler_->CheckRewards();
        scheduler_->ClaimPrize();
    }
    // The claimable day, 0 when nothing is due, and the last day claimed, 0 when the run starts
    // over.
    std::pair<int, int> DayAt(std::int64_t t) {
        Clock(t);
        scheduler_->CheckRewards();
        return {scheduler_->availableReward(), scheduler_->lastReward()};
    }

    SettingsStore store_;
    // Not owned: the object belongs to the world. After a test destroys it, Clock must not be
    // called until Start has set a new one.
    DailyRewards* scheduler_ = nullptr;
    std::vector<int> claimed_;

private:
    std::unique_ptr<std::string> savedTz_;
};

TEST_F(DailyRewardsTest, TheClaimableDayFollowsTheLocalCalendar) {
    const struct {
        const char* what;
        int claims; // days claimed one a day, the last at `last`
        // Calendar days count here, not elapsed seconds. From 28 March 23:30 to 30 March 00:10
        // only 23 h 40 min pass, yet the 29th was missed and the run restarts; from 23:59 to
        // 00:00:01, 62 seconds are enough for day 2.
        std::int64_t last, check;
        int available, lastClaimed;
    } cases[] = {
        {"never claimed", 0, 0, At(2026, 12, 24, 12), 1, 0},
        {"a minute after midnight", 1, At(2026, 12, 24, 23, 59), At(2026, 12, 25, 0, 0, 1), 2, 1},
        {"later the same day", 3, At(2026, 12, 24, 0, 0, 1), At(2026, 12, 24, 23, 59, 59), 0, 3},
        {"a missed day", 3, At(2026, 12, 24, 8), At(2026, 12, 26, 8), 1, 0},
        {"after the last day", 7, At(2026, 12, 24, 8), At(2026, 12, 25, 8), 1, 0},
        {"across a 23-hour day", 2, At(2026, 3, 28, 23, 30), At(2026, 3, 30, 0, 10), 1, 0},
        {"the morning after a 23-hour day", 2, At(2026, 3, 29, 0, 10), At(2026, 3, 30, 0, 10), 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Start reads the stored claim, so the previous case's must be gone before it.
        PlayerPrefs::DeleteAll();
        claimed_.clear();
        Start();
        // Oldest claim first, 86400 seconds apart: three claims ending on 24 December fall on the
        // 22nd, 23rd and 24th.
        for (int k = c.claims - 1; k >= 0; --k)
            ClaimAt(c.last - k * 86400);
        EXPECT_EQ(claimed_.size(), static_cast<std::size_t>(c.claims));
        EXPECT_EQ(DayAt(c.check), std::make_pair(c.available, c.lastClaimed));
    }
}

TEST_F(DailyRewardsTest, AClockSetBackNeverPaysTwice) {
    Start();
    ClaimAt(At(2026, 12, 24, 10));
    ASSERT_EQ(claimed_, std::vector<int>{1});
    // Two times before the claim and one later on the same day: none may pay, and none may break
    // the run either.
    for (const std::int64_t back : {At(2026, 12, 23, 10), At(2025, 1, 1, 10), At(2026, 12, 24, 23)}) {
        ClaimAt(back);
        EXPECT_EQ(scheduler_->lastReward(), 1);
        EXPECT_GT(scheduler_->GetTimeDifference(), 0);
    }
    EXPECT_EQ(claimed_, std::vector<int>{1});
    EXPECT_TRUE(Logged("DailyRewards: nothing to claim now"));
    // The refused claims left the stored day and time alone, so the next calendar day continues
    // with day 2.
    ClaimAt(At(2026, 12, 25, 10));
    EXPECT_EQ(claimed_, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, TheTimeLeftRunsToTheNextLocalMidnight) {
    Start();
    EXPECT_LE(scheduler_->GetTimeDifference(), 0) << "a first claim is due at once";
    ClaimAt(At(2026, 12, 24, 21, 29, 30));
    EXPECT_EQ(DailyRewards::GetFormattedTime(scheduler_->GetTimeDifference()), "02:30:30");
    // The target is the midnight after the last claim, not after the present time: from 22
    // December 21:29:30 to 25 December 00:00 is two days and 02:30:30, shown as 50 hours.
    Clock(At(2026, 12, 22, 21, 29, 30));
    EXPECT_EQ(DailyRewards::GetFormattedTime(scheduler_->GetTimeDifference()), "50:30:30");
    Clock(At(2026, 12, 25, 0, 0, 5));
    EXPECT_EQ(scheduler_->GetTimeDifference(), -5);
    EXPECT_EQ(DailyRewards::GetFormattedTime(-5), "00:00:00");
    // Hours are not wrapped at 24 and may take three digits.
    EXPECT_EQ(DailyRewards::GetFormattedTime(100 * 3600 + 61), "100:01:01");
}

TEST_F(DailyRewardsTest, TheClaimIsStoredButSavedByWhoeverPaysIt) {
    Start();
    ClaimAt(At(2026, 12, 24, 10));
    EXPECT_EQ(PlayerPrefs::GetInt("LastReward", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime"), std::to_string(At(2026, 12, 24, 10)));
    {
        // A second store opened on the same file sees only what has been saved, while PlayerPrefs
        // above already returns the unsaved claim.
        SettingsStore other;
        ASSERT_TRUE(other.Open((dataDir() / "settings.db").string()));
        EXPECT_FALSE(other.HasKey("LastReward")) << "the claim waits for the payer's save";
    }
    ASSERT_TRUE(PlayerPrefs::Save());

    // The next start reads the claim back, with the debug offset that moved its clock.
    scheduler_->SetDebugTime(86400);
    PlayerPrefs::Save();
    Destroy(scheduler_->gameObject());
    Step();
    Start();
    EXPECT_EQ(scheduler_->debugTime(), 86400);
    EXPECT_EQ(scheduler_->now(), At(2026, 12, 25, 10)) << "a day past the clock";
    // The offset still counts: noon on the 24th plus 86400 seconds is noon on the 25th, so day 2
    // is due.
    EXPECT_EQ(DayAt(At(2026, 12, 24, 12)), std::make_pair(2, 1));
}

TEST_F(DailyRewardsTest, InitialisationComesOnceWithTheFirstFrame) {
    auto* go = GameObject::Create("DailyRewards");
    auto* s = go->AddComponent<DailyRewards>();
    s->rewards.push_back({"Coins", 100, nullptr});
    std::vector<std::string> calls;
    s->onInitialize +=
        Delegate<bool, const std::string&>::From([&calls](bool error, const std::string& message) {
            calls.push_back((error ? "error " : "ok ") + message);
        });
    EXPECT_FALSE(s->initialized());
    // Three frames, one call: the handler is added before the first frame and must not be called
    // again by the later ones.
    Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"ok "});
    EXPECT_EQ(s->availableReward(), 1);
}

TEST_F(DailyRewardsTest, UnreadableStoredTimesFallBackToAFreshRun) {
    PlayerPrefs::SetInt("LastReward", 4);
    PlayerPrefs::SetString("LastRewardTime", "yesterday");
    // Starts with a digit but is not a whole number throughout, so reading just the leading 1
    // would be wrong.
    PlayerPrefs::SetString("DebugTime", "1e9");
    Start();
    EXPECT_EQ(DayAt(At(2026, 12, 24, 12)), std::make_pair(1, 0));
    EXPECT_EQ(scheduler_->debugTime(), 0);
    EXPECT_TRUE(Logged("DailyRewards: unreadable last claim time 'yesterday'; the run starts at day 1"));
    EXPECT_TRUE(Logged("DailyRewards: unreadable debug time '1e9'; the clock runs without it"));
}

// A debug offset at the ends of the seconds (an edited store, a stuck debug button) is held
// within a century: the clock and the time left never overflow.
TEST_F(DailyRewardsTest, TheDebugOffsetIsHeldWithinACentury) {
    // 3,162,240,000 seconds, more than a 32-bit int holds; the LL on the first factor makes the
    // whole product 64-bit.
    constexpr std::int64_t kCentury = 100LL * 366 * 24 * 3600;
    for (const std::int64_t offset :
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(offset);
        PlayerPrefs::SetString("DebugTime", std::to_string(offset));
        Start();
        EXPECT_EQ(scheduler_->debugTime(), offset > 0 ? kCentury : -kCentury);
        ClaimAt(At(2026, 12, 24, 10));
        // The limit applies on both ways in: above to the offset read from the store, here to one
        // set while running, and what is stored is the limited value.
        scheduler_->SetDebugTime(offset);
        scheduler_->TickTime();
        EXPECT_EQ(scheduler_->debugTime(), offset > 0 ? kCentury : -kCentury);
        EXPECT_EQ(PlayerPrefs::GetString("DebugTime"), std::to_string(scheduler_->debugTime()));
        // The results are not compared; the calls run the date arithmetic at the extreme offset.
        scheduler_->GetTimeDifference();
        scheduler_->CheckRewards();
        Destroy(scheduler_->gameObject());
        Step();
    }
}

TEST_F(DailyRewardsTest, AResetForgetsEveryClaim) {
    Start();
    ClaimAt(At(2026, 12, 24, 10));
    scheduler_->Reset();
    EXPECT_EQ(scheduler_->lastRewardTime(), DailyRewards::kNever);
    EXPECT_FALSE(PlayerPrefs::HasKey("LastRewardTime"));
    // An hour after the claim on the same day, day 1 is due again; without the reset nothing would
    // be.
    EXPECT_EQ(DayAt(At(2026, 12, 24, 11)), std::make_pair(1, 0));
}

} // namespace
} // namespace smtest
