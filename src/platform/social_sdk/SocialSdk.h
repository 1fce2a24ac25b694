// The social network SDK: initialisation with a completion callback, app activation and app
// events, written to the local event log.
//
// Initialisation completes asynchronously, as on a phone: the callback arrives on the main
// thread in the DeliverEvents phase of a later frame (initDelayFrames frames after the request,
// at least one), never inside Init itself. App events sent before initialisation completes are
// held and written when it does, in order. Lines look like
//   {"sdk":"social","event":"app_event","name":"Level_Started","valueToSum":7.0,"parameters":{"Level_Started":7},...}
//   {"sdk":"social","event":"activate_app",...}
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics_sdk/HeldEvents.h"
#include "platform/scene/World.h"

namespace engine {

using AppEventValue = std::variant<std::int64_t, double, std::string>;
using AppEventParameters = std::map<std::string, AppEventValue>;

class SocialSdk : public WorldService {
public:
    static SocialSdk& Current() { return World::Current().Service<SocialSdk>(); }
    // The SDK calls of the game, on the current world's SDK.
    static bool IsInitialized() { return Current().initialized(); }
    static void Init(std::function<void()> onInitComplete) { Current().DoInit(std::move(onInitComplete)); }
    static void ActivateApp() { Current().DoActivateApp(); }
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const AppEventParameters& parameters) {
        Current().DoLogAppEvent(name, valueToSum, parameters);
    }

    // Frames between a request and its completion callback (1: the next frame).
    int initDelayFrames = 1;

    bool initialized() const { return initialized_; }
    bool initPending() const { return !pending_.empty(); }

    void DoInit(std::function<void()> onInitComplete);
    void DoActivateApp();
    void DoLogAppEvent(const std::string& name, std::optional<float> valueToSum,
                       const AppEventParameters& parameters);

    void DeliverEvents() override;

private:
    void Send(nlohmann::json event);

    bool initialized_ = false;
    std::uint64_t completeAtFrame_ = 0;
    std::vector<std::function<void()>> pending_;
    HeldEvents early_{"SocialSdk"};
};

} // namespace engine
