// The look of a day tile of the daily reward popup.
#pragma once
#include <cstdint>

enum class DailyRewardState : std::int32_t {
    UNCLAIMED_AVAILABLE = 0,
    UNCLAIMED_UNAVAILABLE = 1,
    CLAIMED = 2,
};
