// The 7-day reward table of the daily reward popup: coins on days 1 to 6, the big prize (a
// free shoe category) on day 7, marked by a negative amount.
#pragma once
#include <string>
#include <vector>

namespace content {

enum class RewardSprite { Coins, CoinPile, MysteryShoe };

struct DailyRewardDef {
    std::string unit;
    int amount = 0; // coins; negative: the big prize
    RewardSprite sprite = RewardSprite::Coins;
};

inline constexpr int kBigPrizeDay = 7;

const std::vector<DailyRewardDef>& DailyRewardTable();

} // namespace content
