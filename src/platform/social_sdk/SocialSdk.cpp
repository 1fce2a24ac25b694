/*
 * Queues completion callbacks and turns app calls into JSON events. DoInit sets the due frame,
 * DeliverEvents sets initialized_ once that frame is reached, and Send reads that flag to choose
 * between the event log and early_.
 */
#include "platform/social_sdk/SocialSdk.h"

#include <algorithm>

#include "platform/analytics_sdk/EventLog.h"

namespace engine {

namespace {
std::uint64_t FrameNow() {
    auto* w = World::CurrentOrNull();
    return w ? w->clock().frameCount : 0;
}
} // namespace

void SocialSdk::DoInit(std::function<void()> onInitComplete) {
    // A second request while one is under way completes with it; one after completion gets its
    // own callback in a later frame, like the first.
    if (pending_.empty())
        completeAtFrame_ = FrameNow() + static_cast<std::uint64_t>(std::max(1, initDelayFrames));
    // An empty callback is replaced by a no-op, because a non-empty pending_ is what lets
    // DeliverEvents finish initialisation.
    pending_.push_back(onInitComplete ? std::move(onInitComplete) : std::function<void()>([] {}));
}

void SocialSdk::DeliverEvents() {
    if (pending_.empty() || FrameNow() < completeAtFrame_) return;
    // Moved out first, so a callback that calls DoInit again fills a fresh pending_ instead of
    // growing the vector being looped over.
    auto callbacks = std::move(pending_);
    pending_.clear();
    if (!initialized_) {
        // Set before the callbacks run, so events they send go straight to the log, behind the
        // held ones.
        initialized_ = true;
        auto& log = EventLog::Current();
        log.Append({{"sdk", "social"}, {"event", "initialized"}});
        early_.WriteTo(log);
    }
    for (auto& cb : callbacks)
        cb();
}

void SocialSdk::DoActivateApp() { Send({{"sdk", "social"}, {"event", "activate_app"}}); }

void SocialSdk::DoLogAppEvent(const std::string& name, std::optional<float> valueToSum,
                              const AppEventParameters& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& entry : parameters)
        std::visit([&params, &entry](const auto& v) { params[entry.first] = v; }, entry.second);
    nlohmann::json e{
        {"sdk", "social"}, {"event", "app_event"}, {"name", name}, {"parameters", std::move(params)}};
    // The key is present even without a value, as null.
    e["valueToSum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    Send(std::move(e));
}

void SocialSdk::Send(nlohmann::json event) {
    if (initialized_) {
        EventLog::Current().Append(std::move(event));
        return;
    }
    early_.Hold(std::move(event));
}

} // namespace engine
