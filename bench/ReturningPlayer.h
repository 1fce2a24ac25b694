// The store of a player who comes back: the privacy notice accepted, the tutorial done and
// today's daily reward taken, so a benchmark of the game measures the screens such a player
// plays on, with no popup over them.
#pragma once
#include <chrono>
#include <string>

#include "platform/settings/PlayerPrefs.h"

namespace bench {

inline void SeedReturningPlayer() {
    using engine::PlayerPrefs;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("HasFinishFTUE", 1);
    PlayerPrefs::SetInt("AcceptPrivacy", 1);
    PlayerPrefs::SetInt("LastReward", 1);
    PlayerPrefs::SetString("LastRewardTime", std::to_string(now));
}

} // namespace bench
