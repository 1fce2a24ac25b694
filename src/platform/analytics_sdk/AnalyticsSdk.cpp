/*
 * Turns progression, ad and design calls into flat JSON objects and passes them through Send,
 * which chooses by initialized_ between the world's EventLog and the early_ buffer. DoInitialize
 * sets that flag and empties the buffer into the log. The ToString overloads supply the enum texts
 * in the lines, so changing one changes the log format.
 */
#include "platform/analytics_sdk/AnalyticsSdk.h"

#include "platform/analytics_sdk/EventLog.h"

namespace engine {

const char* ToString(ProgressionStatus s) {
    switch (s) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    // Undefined shares the final return with values outside the enum; with no default label, a
    // compiler can warn about an enumerator that lacks a case.
    case ProgressionStatus::Undefined:
        break;
    }
    return "Undefined";
}

const char* ToString(AdAction a) {
    switch (a) {
    case AdAction::Clicked:
        return "Clicked";
    case AdAction::Show:
        return "Show";
    case AdAction::FailedShow:
        return "FailedShow";
    case AdAction::RewardReceived:
        return "RewardReceived";
    case AdAction::Request:
        return "Request";
    case AdAction::Loaded:
        return "Loaded";
    case AdAction::Undefined:
        break;
    }
    return "Undefined";
}

const char* ToString(AdType t) {
    switch (t) {
    case AdType::Video:
        return "Video";
    case AdType::RewardedVideo:
        return "RewardedVideo";
    case AdType::Playable:
        return "Playable";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::OfferWall:
        return "OfferWall";
    case AdType::Banner:
        return "Banner";
    case AdType::Undefined:
        break;
    }
    return "Undefined";
}

// A second call returns at once, so the buffer is written out a single time. The initialize line
// goes first; held events keep the time they were sent, so they can show an earlier frame than
// that line.
void AnalyticsSdk::DoInitialize() {
    if (initialized_) return;
    initialized_ = true;
    auto& log = EventLog::Current();
    log.Append({{"sdk", "analytics"}, {"event", "initialize"}});
    early_.WriteTo(log);
}

void AnalyticsSdk::Send(nlohmann::json event) {
    if (initialized_) {
        EventLog::Current().Append(std::move(event));
        return;
    }
    early_.Hold(std::move(event));
}

void AnalyticsSdk::DoProgression(ProgressionStatus status, const std::string& progression01,
                                 const std::string& progression02) {
    Send({{"sdk", "analytics"},
          {"event", "progression"},
          {"status", ToString(status)},
          {"progression01", progression01},
          {"progression02", progression02}});
}

void AnalyticsSdk::DoAd(AdAction action, AdType type, const std::string& adSdkName,
                        const std::string& placement) {
    Send({{"sdk", "analytics"},
          {"event", "ad"},
          {"action", ToString(action)},
          {"adType", ToString(type)},
          {"adSdkName", adSdkName},
          {"placement", placement}});
}

// The JSON library stores the float as a double: 3 is logged as 3.0, but 0.1f as
// 0.10000000149011612.
void AnalyticsSdk::DoDesign(const std::string& eventId, float value) {
    Send({{"sdk", "analytics"}, {"event", "design"}, {"eventId", eventId}, {"value", value}});
}

} // namespace engine
