// One day tile of the daily reward popup: the day, the reward's amount or unit, its picture,
// and a background that marks claimed and claimable days apart from those still to come.
#pragma once
#include "menus/DailyRewardState.h"
#include "menus/DailyRewards.h"
#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class DailyRewardUI : public engine::MonoBehaviour {
public:
    // Whether the unit follows the amount ("100 Coins" rather than "100").
    bool showRewardName = false;
    engine::Ref<engine::Text> textDay;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Image> imageRewardBackground;
    engine::Ref<engine::Image> imageReward;
    engine::Color colorClaim = engine::Color::White();
    // The reward picture's tint at creation: the background of days still to come.
    engine::Color colorUnclaimed = engine::Color::White();
    engine::SpritePtr mysteryLoot;
    int day = 1;
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    void Awake() override;
    void Initialize();
    // The big prize's look: the mystery background, no reward picture.
    void IsMystery();
    void Refresh();
};
