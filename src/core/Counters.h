// The player's counters (coins, the level number) only grow through play, but a stored value can
// come from an outside edit or an older build: loaded values are brought into range and every
// increment stops at the top instead of wrapping into a negative count.
#pragma once
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/Check.h"
#include "platform/log/Log.h"
#include "platform/settings/PlayerPrefs.h"

namespace newScripts {

constexpr int kMaxCount = std::numeric_limits<int>::max();

// value + amount held within [floor, kMaxCount]. Every change of the coins goes through here:
// a reward, a claim, a purchase (a negative amount) or the developer's gift. The amount is wide
// so that a price's negation or a reward times its multiplier cannot wrap before it is held.
constexpr int AddSaturated(int value, long long amount, int floor = 0) {
    const long long sum = static_cast<long long>(value) + amount;
    if (sum > kMaxCount) return kMaxCount;
    if (sum < floor) return floor;
    return static_cast<int>(sum);
}

// A saved counter (absent: `absent`) as an int of at least floor. One below floor, above the
// int range, stored as a float or as a text (an outside edit) is logged once with the value
// found and read as the nearest count in range.
inline int LoadedCount(const std::string& key, int floor, int absent) {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey(key)) return absent;
    const int stored = PlayerPrefs::GetInt(key, 0);
    if (stored == PlayerPrefs::GetInt(key, 1)) { // an int as the game saves it
        SM_CHECK_SAY_OR_RETURN(stored >= floor,
                               "Saved " + key + " " + std::to_string(stored) + " is out of range, using " +
                                   std::to_string(floor),
                               floor);
        return stored;
    }
    std::string found;
    const std::optional<double> number = PlayerPrefs::GetNumber(key, &found);
    int count = floor;
    if (number && !std::isnan(*number))
        count = *number >= kMaxCount ? kMaxCount : (*number <= floor ? floor : static_cast<int>(*number));
    engine::Log::Line("Saved " + key + " " + found + " is not a whole number in range, using " +
                      std::to_string(count));
    return count;
}

} // namespace newScripts
