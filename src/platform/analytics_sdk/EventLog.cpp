#include "platform/analytics_sdk/EventLog.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"

namespace engine {

bool EventLog::Open(const std::string& path) {
    Close();
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_.is_open()) {
        Log::Line("EventLog: cannot open " + path + ", events are kept in memory only");
        return false;
    }
    path_ = path;
    return true;
}

void EventLog::Close() {
    if (file_.is_open()) file_.close();
    file_.clear();
    path_.clear();
}

void EventLog::Append(nlohmann::json event) {
    auto* w = World::CurrentOrNull();
    if (w && !event.contains("time")) {
        event["time"] = w->clock().time;
        event["frame"] = w->clock().frameCount;
    }
    if (file_.is_open()) {
        // Texts come from the game and the SDK callers; replacing bad UTF-8 keeps one bad name
        // from costing the whole line.
        file_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
        if (!file_) {
            Log::Line("EventLog: cannot write " + path_ + ", events are kept in memory only");
            Close();
        }
    }
    recorded_.push_back(std::move(event));
}

std::vector<nlohmann::json> EventLog::RecordedOf(std::string_view sdk) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : recorded_)
        if (e.contains("sdk") && e["sdk"] == sdk) out.push_back(e);
    return out;
}

} // namespace engine
