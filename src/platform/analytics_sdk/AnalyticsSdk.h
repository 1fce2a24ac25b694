// The analytics SDK: progression, ad and design events, written to the local event log.
//
// Events sent before Initialize are held and written, in order, when it runs: the scene's
// objects start in creation order, and a level can start in the same frame as the SDK.
// Lines look like
//   {"sdk":"analytics","event":"progression","status":"Start","progression01":"0.1.0","progression02":"7",...}
//   {"sdk":"analytics","event":"ad","action":"Show","adType":"Interstitial","adSdkName":"IronSource","placement":"default",...}
//   {"sdk":"analytics","event":"design","eventId":"DailyReward:Day","value":3.0,...}
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/AnalyticsTypes.h"
#include "platform/analytics_sdk/HeldEvents.h"
#include "platform/scene/World.h"

namespace engine {

class AnalyticsSdk : public WorldService {
public:
    static AnalyticsSdk& Current() { return World::Current().Service<AnalyticsSdk>(); }
    // The SDK calls of the game, on the current world's SDK.
    static void Initialize() { Current().DoInitialize(); }
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02) {
        Current().DoProgression(status, progression01, progression02);
    }
    static void NewAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                           const std::string& placement) {
        Current().DoAd(action, type, adSdkName, placement);
    }
    static void NewDesignEvent(const std::string& eventId, float value) {
        Current().DoDesign(eventId, value);
    }

    bool initialized() const { return initialized_; }

    void DoInitialize();
    void DoProgression(ProgressionStatus status, const std::string& progression01,
                       const std::string& progression02);
    void DoAd(AdAction action, AdType type, const std::string& adSdkName, const std::string& placement);
    void DoDesign(const std::string& eventId, float value);

private:
    void Send(nlohmann::json event);

    bool initialized_ = false;
    HeldEvents early_{"AnalyticsSdk"};
};

} // namespace engine
