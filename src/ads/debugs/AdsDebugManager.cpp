/*
 * Hands each debug request to its panel, does nothing when that panel is not set, and keeps one
 * registered manager at a time.
 */
#include "ads/debugs/AdsDebugManager.h"

#include <utility>

#include "ads/debugs/InterstitialDebug.h"
#include "ads/debugs/RewardedDebug.h"
#include "platform/scene/Singleton.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

engine::Ref<AdsDebugManager> AdsDebugManager::_instance;

void AdsDebugManager::ShowRewardedVideoButtonClicked(SuccessCallback CallbackSuccess) {
    if (!m_rewardedDebug) return;
    // Stored before the panel shows, so its buttons answer this request.
    m_rewardedDebug->SetCallback(std::move(CallbackSuccess));
    m_rewardedDebug->Show();
}

void AdsDebugManager::ShowInterstitialButtonClicked() {
    if (m_interstitialDebug) m_interstitialDebug->Show();
}

void AdsDebugManager::Awake() {
    if (!engine::RegisterSingleton(_instance, this)) return;
    if (m_interstitialDebug) m_interstitialDebug->Close();
    if (m_rewardedDebug) m_rewardedDebug->Close();
}

void AdsDebugManager::OnDestroy() {
    // A duplicate being destroyed leaves the registered manager in place.
    if (_instance.get() == this) _instance = nullptr;
}

} // namespace Com::Brantwell::Plexa::Ads::Debugs
