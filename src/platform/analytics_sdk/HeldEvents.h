// The events an SDK is sent before it is initialised: held, stamped with the moment they were
// sent, and written to the event log in order once the SDK is ready.
//
// A game that never initialises its SDK must not grow without end, so the hold is bounded; the
// overflow is dropped with one log line naming the SDK.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EventLog;

class HeldEvents {
public:
    // Far more than a start-up sends.
    static constexpr std::size_t kMaxHeld = 1024;

    // sdkName names the SDK in the dropped-events log line ("AnalyticsSdk").
    explicit HeldEvents(std::string sdkName) : sdkName_(std::move(sdkName)) {}

    void Hold(nlohmann::json event);
    // Appends the held events to log in the order they were sent and forgets them.
    void WriteTo(EventLog& log);

private:
    std::string sdkName_;
    bool droppedLogged_ = false;
    std::vector<nlohmann::json> events_;
};

} // namespace engine
