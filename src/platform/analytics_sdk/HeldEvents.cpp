/*
 * Buffers JSON events in a bounded vector, then moves them into an EventLog and leaves the buffer
 * empty.
 */
#include "platform/analytics_sdk/HeldEvents.h"

#include "platform/analytics_sdk/EventLog.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace engine {

void HeldEvents::Hold(nlohmann::json event) {
    if (events_.size() == kMaxHeld) {
        // WriteTo does not reset the flag, so a buffer that fills again later drops events without
        // a second line.
        if (!droppedLogged_) Log::Line(sdkName_ + ": not initialised, events dropped");
        droppedLogged_ = true;
        return;
    }
    // The log would stamp the moment of writing; the event happened now.
    if (auto* w = World::CurrentOrNull()) {
        event["time"] = w->clock().time;
        event["frame"] = w->clock().frameCount;
    }
    events_.push_back(std::move(event));
}

void HeldEvents::WriteTo(EventLog& log) {
    for (auto& e : events_)
        log.Append(std::move(e));
    events_.clear();
}

} // namespace engine
