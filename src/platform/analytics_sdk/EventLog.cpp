#include "platform/analytics_sdk/EventLog.h"

#include <filesystem>
#include <system_error>

#include "platform/base/Check.h"
#include "platform/log/Log.h"

namespace engine {

bool EventLog::Open(const std::string& path) {
    Close();
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const bool cutLastLine = EndsWithoutNewline(path);
    file_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    SM_CHECK_SAY_OR_RETURN(file_.is_open(),
                           "EventLog: cannot open " + path + ", events are kept in memory only", false);
    path_ = path;
    if (cutLastLine) WriteLine("");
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
    // Texts come from the game and the SDK callers; replacing bad UTF-8 keeps one bad name from
    // costing the whole line.
    if (file_.is_open()) WriteLine(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (recorded_.size() >= 2 * kKeptInMemory)
        recorded_.erase(recorded_.begin(), recorded_.end() - static_cast<std::ptrdiff_t>(kKeptInMemory));
    recorded_.push_back(std::move(event));
}

void EventLog::WriteLine(std::string line) {
    line += '\n';
    file_.write(line.data(), static_cast<std::streamsize>(line.size()));
    file_.flush();
    if (!file_) {
        Log::Line("EventLog: cannot write " + path_ + ", events are kept in memory only");
        Close();
    }
}

bool EventLog::EndsWithoutNewline(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    in.get(last);
    return last != '\n';
}

std::vector<nlohmann::json> EventLog::RecordedOf(std::string_view sdk) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : recorded_)
        if (e.contains("sdk") && e["sdk"] == sdk) out.push_back(e);
    return out;
}

} // namespace engine
