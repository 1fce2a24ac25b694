// The player's counters (coins, the level number) only grow through play, but a stored value can
// come from an outside edit or an older build: loaded values are brought into range and every
// increment stops at the top instead of wrapping into a negative count.
#pragma once
#include <limits>
#include <string>

#include "platform/log/Log.h"

namespace newScripts {

constexpr int kMaxCount = std::numeric_limits<int>::max();

// value + amount held within [floor, kMaxCount].
constexpr int AddSaturated(int value, int amount, int floor = 0) {
    const long long sum = static_cast<long long>(value) + amount;
    if (sum > kMaxCount) return kMaxCount;
    if (sum < floor) return floor;
    return static_cast<int>(sum);
}

// A saved counter below floor is logged once and read as floor.
inline int LoadedCount(const std::string& key, int stored, int floor) {
    if (stored >= floor) return stored;
    engine::Log::Line("Saved " + key + " " + std::to_string(stored) + " is out of range, using " +
                      std::to_string(floor));
    return floor;
}

} // namespace newScripts
