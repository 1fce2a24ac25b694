#include "platform/analytics_sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/base/Check.h"
#include "platform/base/DataFiles.h"
#include "platform/log/Log.h"

namespace engine {

bool EventLog::Open(const std::string& path) {
    Close();
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Not blocking: a pipe put in its place is refused rather than waited on.
    fd_ = OpenWithoutLinks(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, 0644, "EventLog");
    struct stat info {};
    if (fd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    SM_CHECK_SAY_OR_RETURN(fd_ >= 0, "EventLog: cannot open " + path + ", events are kept in memory only",
                           false);
    path_ = path;
    size_ = static_cast<std::int64_t>(info.st_size);
    if (EndsWithoutNewline()) WriteLine("");
    return true;
}

void EventLog::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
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
    if (fd_ >= 0) WriteLine(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (recorded_.size() >= 2 * kKeptInMemory)
        recorded_.erase(recorded_.begin(), recorded_.end() - static_cast<std::ptrdiff_t>(kKeptInMemory));
    recorded_.push_back(std::move(event));
}

void EventLog::WriteLine(std::string line) {
    line += '\n';
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done == line.size()) {
        size_ += static_cast<std::int64_t>(done);
        return;
    }
    // What a full disk let through is taken back: no half line is left for good.
    // (Should even that fail, the next start ends the cut line.)
    if (done > 0) {
        const int rc = ::ftruncate(fd_, static_cast<off_t>(size_));
        (void)rc;
    }
    Log::Line("EventLog: cannot write " + path_ + ", events are kept in memory only");
    Close();
}

bool EventLog::EndsWithoutNewline() const {
    if (size_ <= 0) return false;
    char last = '\n';
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = ::pread(fd, &last, 1, static_cast<off_t>(size_ - 1)) == 1;
    ::close(fd);
    return read && last != '\n';
}

std::vector<nlohmann::json> EventLog::RecordedOf(std::string_view sdk) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : recorded_)
        if (e.contains("sdk") && e["sdk"] == sdk) out.push_back(e);
    return out;
}

} // namespace engine
