// The daily-reward scheduler: which day of a run of daily rewards can be claimed now, the
// record of the last claim, and the time until the next one.
//
// Days are calendar days of the device's local time. A claim on one day makes the next day of
// the run claimable from the next local midnight on; a whole calendar day without a claim
// restarts the run at day 1, and so does the day after the last day of the run. A clock set
// back to or before the day of the last claim pays nothing until the calendar has passed that
// day again, so moving the clock back and forth never pays a day twice.
//
// Saved keys: "LastReward" (integer, the last claimed day, 0 for none), "LastRewardTime" (text,
// Unix seconds of the last claim) and "DebugTime" (text, seconds added to the clock for
// testing). A claim writes its keys without saving the store: whoever pays the reward saves it
// together with the claim, so a kill keeps both or neither.
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Delegate.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/scene/World.h"

// One day's reward as the table gives it: a negative amount marks the big prize.
struct Reward {
    std::string unit;
    int reward = 0;
    engine::SpritePtr sprite;
};

// The wall clock the scheduler reads, in Unix seconds: the device's clock unless a test fixes it.
class DailyRewardsClock : public engine::WorldService {
public:
    static DailyRewardsClock& Current() { return engine::World::Current().Service<DailyRewardsClock>(); }
    std::int64_t Now() const;
    void Fix(std::int64_t unixSeconds) { fixed_ = unixSeconds; }
    // From now on the clock runs with the game's own unscaled time from the device's clock of
    // this moment: a run on a fixed frame clock (headless) sees its days turn at its own pace,
    // the same in every run of the same script, however fast the frames go by.
    void FollowGameClock();

private:
    std::optional<std::int64_t> fixed_;
    std::optional<std::int64_t> gameClockStart_;
};

class DailyRewards : public engine::MonoBehaviour {
public:
    // The last-claim time of a scheduler that has never paid, or has been reset.
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();

    // The run of rewards, day 1 first; its length is the number of days.
    std::vector<Reward> rewards;
    // Whether the popup stays open on a start with nothing to claim.
    bool keepOpen = false;

    // Raised from within ClaimPrize with the day claimed.
    engine::Event<int> onClaimPrize;
    // Raised once, at the first frame, when the scheduler knows the time: (error, message).
    engine::Event<bool, const std::string&> onInitialize;

    // The claimable day (0 when none) and the last claimed day of the running run (0 once a
    // missed day has restarted it), as of the last CheckRewards.
    int availableReward() const { return availableReward_; }
    int lastReward() const { return lastReward_; }
    bool initialized() const { return initialized_; }

    // Day d's reward, d from 1; a day outside the run is a programmer's mistake.
    const Reward& GetReward(int day) const;
    void CheckRewards();
    // Records the claim of the claimable day and raises onClaimPrize; with nothing claimable
    // it logs one line and does nothing.
    void ClaimPrize();
    // Seconds until the next claim; zero or less when a reward is claimable now.
    std::int64_t GetTimeDifference() const;
    // "HH:MM:SS"; the hours grow past 99 rather than wrap, and a time already passed reads
    // "00:00:00".
    static std::string GetFormattedTime(std::int64_t seconds);
    // Reads the clock; the time used by every other call is the one read last.
    void TickTime();
    // Forgets every claim.
    void Reset();

    std::int64_t debugTime() const { return debugTime_; }
    // Held within a century either way.
    void SetDebugTime(std::int64_t seconds);
    std::int64_t lastRewardTime() const { return lastRewardTime_; }
    void SetLastRewardTime(std::int64_t unixSeconds);
    // The clock plus the debug offset, in Unix seconds.
    std::int64_t now() const { return now_; }

    void Awake() override;
    void Update() override;

private:
    void Load();

    int availableReward_ = 0;
    int lastReward_ = 0;
    // The last claimed day as stored, before a missed day restarts the run.
    int storedLastReward_ = 0;
    std::int64_t lastRewardTime_ = kNever;
    std::int64_t debugTime_ = 0;
    std::int64_t now_ = 0;
    bool initialized_ = false;
};
