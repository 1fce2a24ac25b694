/*
 * Keeps the daily rewards in one table built on the first call; index 0 is day 1, so index 6 holds
 * the big prize.
 */
#include "content/tables/DailyRewards.h"

namespace content {

const std::vector<DailyRewardDef>& DailyRewardTable() {
    static const std::vector<DailyRewardDef> table = {
        {"Coins", 100, RewardSprite::Coins},
        {"Coins", 150, RewardSprite::Coins},
        {"Coins", 200, RewardSprite::Coins},
        {"Coins", 300, RewardSprite::CoinPile},
        {"Coins", 400, RewardSprite::CoinPile},
        {"Coins", 600, RewardSprite::CoinPile},
        {"Mystery Shoes", -1, RewardSprite::MysteryShoe},
    };
    return table;
}

} // namespace content
