/*
 * Shows rewarded videos and returns one success or failure to the requester.
 * ShowRewardedVideoButtonClicked stores a single pending callback, and the rewarded, closed and
 * show-failed handlers all hand their result to DeliverVerdict, where the first to arrive uses the
 * callback up. The remaining handlers only log or report to analytics and leave the callback
 * alone.
 */
#include "ads/RewardedVideoManager.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/log/Log.h"

namespace Com::Brantwell::Plexa::Ads {

using engine::AdAction;
using engine::AdType;
using engine::AnalyticsSdk;
using engine::Log;

// The same table is walked to add and to remove. Each handler's signature must match its event's
// payload: none, a bool, an AdPlacement or an AdError.
template <typename Op>
void RewardedVideoManager::ForEachSubscription(Op op) {
    using Self = RewardedVideoManager;
    using engine::Delegate;
    auto& sdk = engine::AdsSdk::Current();
    op(sdk.onRewardedVideoAdOpenedEvent, Delegate<>::Bind<Self, &Self::RewardedVideoAdOpenedEvent>(this));
    op(sdk.onRewardedVideoAdClosedEvent, Delegate<>::Bind<Self, &Self::RewardedVideoAdClosedEvent>(this));
    op(sdk.onRewardedVideoAvailabilityChangedEvent,
       Delegate<bool>::Bind<Self, &Self::RewardedVideoAvailabilityChangedEvent>(this));
    op(sdk.onRewardedVideoAdStartedEvent, Delegate<>::Bind<Self, &Self::RewardedVideoAdStartedEvent>(this));
    op(sdk.onRewardedVideoAdEndedEvent, Delegate<>::Bind<Self, &Self::RewardedVideoAdEndedEvent>(this));
    op(sdk.onRewardedVideoAdRewardedEvent,
       Delegate<engine::AdPlacement>::Bind<Self, &Self::RewardedVideoAdRewardedEvent>(this));
    op(sdk.onRewardedVideoAdShowFailedEvent,
       Delegate<engine::AdError>::Bind<Self, &Self::RewardedVideoAdShowFailedEvent>(this));
    op(sdk.onRewardedVideoAdClickedEvent,
       Delegate<engine::AdPlacement>::Bind<Self, &Self::RewardedVideoAdClickedEvent>(this));
}

void RewardedVideoManager::Register() { AddHandlers("RewardedVideoManager"); }

// Once the handlers are gone no event can deliver a verdict, so a callback still pending is never
// called.
void RewardedVideoManager::UnRegister() { RemoveHandlers("RewardedVideoManager"); }

void RewardedVideoManager::ShowRewardedVideoButtonClicked(SuccessCallback CallbackSuccess) {
    Log::Line("RewardedVideoManager::ShowRewardedVideoButtonClicked");
    if (!engine::AdsSdk::IsRewardedVideoAvailable()) {
        // Not stored: a verdict still due to an earlier video must not reach this request.
        Log::Line("IronSource.Agent.isRewardedVideoAvailable - False");
        // Returning here leaves an earlier pending callback in place, and the new one is dropped
        // uncalled.
        return;
    }
    // Stored before the show call, so that an event raised during that call already finds it.
    // There is one slot: a callback still waiting from an earlier video is replaced.
    callback = std::move(CallbackSuccess);
    engine::AdsSdk::ShowRewardedVideo();
}

void RewardedVideoManager::DeliverVerdict(bool success) {
    // Empty when the verdict has already been given, or when the request came without a callback.
    if (!callback) return;
    SuccessCallback pending = std::move(callback);
    // The slot is emptied before the call, so a callback that requests another video can store its
    // own without having it wiped on return.
    callback = nullptr;
    pending(success);
}

// ---- SDK event handlers ------------------------------------------------------------------

// The SDK's events pass their records by value, and a member binding must match them exactly.
// NOLINTBEGIN(performance-unnecessary-value-param)

void RewardedVideoManager::RewardedVideoAdOpenedEvent() {
    Log::Line("RewardedVideoManager::RewardedVideoAdOpenedEvent");
}

void RewardedVideoManager::RewardedVideoAdClosedEvent() {
    Log::Line("RewardedVideoManager::RewardedVideoAdClosedEvent");
    // This counts only if no reward came first: after a reward the callback has had true and the
    // slot is empty, so the false goes nowhere.
    DeliverVerdict(false);
}

// The value is only logged; a request asks the SDK for availability itself instead of relying on
// the last change seen.
void RewardedVideoManager::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    Log::Line(std::string("RewardedVideoManager::RewardedVideoAvailabilityChangedEvent, value = ") +
              Log::Bool(canShowAd));
}

void RewardedVideoManager::RewardedVideoAdStartedEvent() {
    Log::Line("RewardedVideoManager::RewardedVideoAdStartedEvent");
}

void RewardedVideoManager::RewardedVideoAdEndedEvent() {
    Log::Line("RewardedVideoManager::RewardedVideoAdEndedEvent");
}

void RewardedVideoManager::RewardedVideoAdRewardedEvent(engine::AdPlacement ssp) {
    // Reported as a click, not as a reward received: the game's ad figures count rewards that way.
    AnalyticsSdk::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, "IronSource", ssp.placementName);
    // The callback runs before the clock is reset, so a gate that was open is still open inside it
    // and closes once it returns.
    DeliverVerdict(true);
    // No interstitial within the pacing interval after a reward, even one nobody asked for.
    if (auto* ads = AdsManager::Instance()) ads->ResetTimer();
    Log::Line("RewardedVideoManager::RewardedVideoAdRewardedEvent, amount = " +
              std::to_string(ssp.rewardAmount) + " name = " + ssp.rewardName);
}

void RewardedVideoManager::RewardedVideoAdShowFailedEvent(engine::AdError error) {
    // The failure's description travels in the placement field.
    AnalyticsSdk::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "IronSource", error.description);
    // Delivered before the log line below, so whatever the callback logs appears ahead of it.
    DeliverVerdict(false);
    Log::Line("RewardedVideoManager::RewardedVideoAdShowFailedEvent, code : " + std::to_string(error.code) +
              ", description : " + error.description);
}

// Gives no verdict, since a click says nothing about the reward. A video that is both clicked and
// rewarded reports two Clicked events, one from here and one from the reward handler.
void RewardedVideoManager::RewardedVideoAdClickedEvent(engine::AdPlacement ssp) {
    AnalyticsSdk::NewAdEvent(AdAction::Clicked, AdType::RewardedVideo, "IronSource", ssp.placementName);
    Log::Line("RewardedVideoManager::RewardedVideoAdClickedEvent, name = " + ssp.rewardName);
}

// NOLINTEND(performance-unnecessary-value-param)

} // namespace Com::Brantwell::Plexa::Ads
