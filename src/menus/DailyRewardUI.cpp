/*
 * Fills one tile and repaints it. Initialize writes the texts and the picture from day and reward,
 * so both must be set before it is called; Refresh derives the mark and the background from state,
 * so it has to follow each change of state. A widget that is not wired up is skipped.
 */
#include "menus/DailyRewardUI.h"

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void DailyRewardUI::Awake() {
    if (imageReward) colorUnclaimed = imageReward->color();
}

void DailyRewardUI::Initialize() {
    if (textDay) textDay->SetText("Day " + std::to_string(day));
    if (textReward) {
        // Nothing to count below 1 (the big prize is -1): the unit says what it is.
        if (reward.reward < 1)
            textReward->SetText(reward.unit);
        else
            textReward->SetText(std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : ""));
    }
    if (imageReward) imageReward->SetSprite(reward.sprite);
}

void DailyRewardUI::IsMystery() {
    if (imageRewardBackground) imageRewardBackground->SetSprite(mysteryLoot);
    if (imageReward) imageReward->SetEnabled(false);
}

void DailyRewardUI::Refresh() {
    if (claimedMark) claimedMark->SetActive(state == DailyRewardState::CLAIMED);
    if (!imageRewardBackground) return;
    // Claimed and claimable days share colorClaim; only claimedMark tells them apart.
    imageRewardBackground->SetColor(state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed
                                                                                     : colorClaim);
}
