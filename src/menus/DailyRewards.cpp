/*
 * Decides which day of the run can be claimed by comparing the local calendar day of the last
 * claim with that of the current time. Load restores the saved record, TickTime stores the clock
 * in now_, and CheckRewards works from these two alone, so a fresh TickTime must come before a
 * check that is to notice a new day. ClaimPrize turns the claimable day into the new record and
 * then tells its listeners.
 */
#include "menus/DailyRewards.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/base/Check.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

constexpr const char* kLastRewardKey = "LastReward";
constexpr const char* kLastRewardTimeKey = "LastRewardTime";
constexpr const char* kDebugTimeKey = "DebugTime";

std::tm LocalTime(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
#if defined(_WIN32)
    // The Windows call takes its arguments in the opposite order to localtime_r.
    localtime_s(&out, &t);
#else
    localtime_r(&t, &out);
#endif
    return out;
}

// Days since 1970-01-01 of the local calendar date, so consecutive dates differ by one
// whatever the length of the day between them (daylight saving).
std::int64_t LocalDay(std::int64_t unixSeconds) {
    const std::tm tm = LocalTime(unixSeconds);
    const std::chrono::year_month_day date{std::chrono::year(tm.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(tm.tm_mday))};
    return std::chrono::sys_days(date).time_since_epoch().count();
}

// The local midnight that ends the calendar day of unixSeconds.
std::int64_t NextLocalMidnight(std::int64_t unixSeconds) {
    std::tm tm = LocalTime(unixSeconds);
    // mktime normalises an overflowing day, so 31 January becomes 32 January and then 1 February.
    // The -1 below makes it work out daylight saving for the new date instead of reusing the flag
    // of the old one.
    tm.tm_mday += 1;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// A stored number of seconds, or none when the text is not one.
std::optional<std::int64_t> ParseSeconds(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text with anything after the number, such as "12x", is refused as a whole, and so is a
    // number too large for 64 bits.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The debug offset moves the clock by at most a century either way: far enough for any test
// of the calendar, and the clock plus it can never leave the range of the seconds.
constexpr std::int64_t kMaxDebugTime = 100LL * 366 * 24 * 3600;

std::int64_t ClampedDebugTime(std::int64_t seconds) {
    return std::clamp(seconds, -kMaxDebugTime, kMaxDebugTime);
}

// a + b and a - b held within the range of the seconds.
std::int64_t AddSeconds(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
std::int64_t SubtractSeconds(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

namespace {
std::int64_t DeviceNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace

std::int64_t DailyRewardsClock::Now() const {
    if (fixed_) return *fixed_;
    if (gameClockStart_)
        return *gameClockStart_ + static_cast<std::int64_t>(std::floor(Time::unscaledTimeAsDouble()));
    return DeviceNow();
}

void DailyRewardsClock::FollowGameClock() {
    // Elapsed game time is taken off so that Now() adds it back: device clock 1000 and 12.7 s
    // elapsed give a start of 988, and Now() returns 988 + 12 = 1000.
    gameClockStart_ = DeviceNow() - static_cast<std::int64_t>(std::floor(Time::unscaledTimeAsDouble()));
}

const Reward& DailyRewards::GetReward(int day) const {
    assert(day >= 1 && day <= static_cast<int>(rewards.size()));
    return rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewards::Awake() { Load(); }

void DailyRewards::Load() {
    storedLastReward_ = PlayerPrefs::GetInt(kLastRewardKey, 0);
    lastRewardTime_ = kNever;
    if (PlayerPrefs::HasKey(kLastRewardTimeKey)) {
        const std::string text = PlayerPrefs::GetString(kLastRewardTimeKey);
        // A claimed day means nothing without its time, so unreadable text clears the day as well
        // and CheckRewards offers day 1.
        if (const auto t = ParseSeconds(text);
            SM_CHECK_SAY(t.has_value(),
                         "DailyRewards: unreadable last claim time '" + text + "'; the run starts at day 1"))
            lastRewardTime_ = *t;
        else
            storedLastReward_ = 0;
    }
    debugTime_ = 0;
    if (PlayerPrefs::HasKey(kDebugTimeKey)) {
        const std::string text = PlayerPrefs::GetString(kDebugTimeKey);
        if (const auto t = ParseSeconds(text);
            SM_CHECK_SAY(t.has_value(),
                         "DailyRewards: unreadable debug time '" + text + "'; the clock runs without it"))
            debugTime_ = ClampedDebugTime(*t);
    }
    lastReward_ = storedLastReward_;
}

void DailyRewards::Update() {
    if (initialized_) return;
    TickTime();
    CheckRewards();
    // Set before the event, so a listener that asks initialized() already gets true.
    initialized_ = true;
    onInitialize.Invoke(false, {});
}

void DailyRewards::TickTime() { now_ = AddSeconds(DailyRewardsClock::Current().Now(), debugTime_); }

// Works everything out again from the stored claim, which it leaves untouched, so it can be
// repeated at any time. With 7 days and day 3 claimed yesterday it gives available 4 and last 3;
// claimed two days ago, it gives available 1 and last 0.
void DailyRewards::CheckRewards() {
    const int days = static_cast<int>(rewards.size());
    availableReward_ = 0;
    lastReward_ = storedLastReward_;
    if (days == 0) return;
    // kNever has to be caught here: it is a marker, not a time LocalDay could turn into a date.
    if (storedLastReward_ <= 0 || lastRewardTime_ == kNever) {
        lastReward_ = 0;
        availableReward_ = 1;
        return;
    }
    const std::int64_t today = LocalDay(now_), claimedOn = LocalDay(lastRewardTime_);
    // Today, or a clock set back to before the claim: the claim of that day stands.
    if (today <= claimedOn) return;
    if (today == claimedOn + 1 && storedLastReward_ < days) {
        availableReward_ = storedLastReward_ + 1;
        return;
    }
    // A missed day, or the run is complete: it starts again.
    lastReward_ = 0;
    availableReward_ = 1;
}

void DailyRewards::ClaimPrize() {
    SM_CHECK_SAY_OR_RETURN(availableReward_ > 0, "DailyRewards: nothing to claim now", );
    const int day = availableReward_;
    // The record and its keys are complete before the event goes out, because a listener pays and
    // saves from inside it.
    storedLastReward_ = lastReward_ = day;
    availableReward_ = 0;
    PlayerPrefs::SetInt(kLastRewardKey, day);
    SetLastRewardTime(now_);
    onClaimPrize.Invoke(day);
}

std::int64_t DailyRewards::GetTimeDifference() const {
    if (storedLastReward_ <= 0 || lastRewardTime_ == kNever) return 0;
    // Claimed at 20:00 and read at 21:30 the same day, this leaves 9000 seconds, shown as
    // "02:30:00".
    return SubtractSeconds(NextLocalMidnight(lastRewardTime_), now_);
}

std::string DailyRewards::GetFormattedTime(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // The largest 64-bit count has 16 digits of hours, which with ":MM:SS" and the terminator
    // takes 23 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void DailyRewards::Reset() {
    storedLastReward_ = lastReward_ = 0;
    PlayerPrefs::DeleteKey(kLastRewardKey);
    SetLastRewardTime(kNever);
    CheckRewards();
}

// Stores the clamped offset and reads the clock again, but does not check the rewards: the caller
// does that, as the popup does through UpdateUI.
void DailyRewards::SetDebugTime(std::int64_t seconds) {
    debugTime_ = ClampedDebugTime(seconds);
    PlayerPrefs::SetString(kDebugTimeKey, std::to_string(debugTime_));
    TickTime();
}

void DailyRewards::SetLastRewardTime(std::int64_t unixSeconds) {
    lastRewardTime_ = unixSeconds;
    // "Never" is saved as a missing key, which Load reads back as kNever.
    if (unixSeconds == kNever)
        PlayerPrefs::DeleteKey(kLastRewardTimeKey);
    else
        PlayerPrefs::SetString(kLastRewardTimeKey, std::to_string(unixSeconds));
}
