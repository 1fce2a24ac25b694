// The local event log behind the analytics SDKs: one JSON object per line, appended to
// events.jsonl in the data folder so that a person can read a run and a test can assert on it,
// and the latest of the same objects kept in memory (the tests' view of a run).
//
// Every event gets "time" (game seconds since start) and "frame" fields, so a run replays to the
// same lines under the fixed headless clock. Lines are flushed one by one: an app killed in the
// background keeps every event it sent. Each line goes out in one write and is there whole or
// not at all: a write cut short (a full disk) is taken back. A file whose last line was cut (a
// kill or a power loss in the middle of a write) is ended before the first new line, so every
// new event is a line of its own. The file is never reached through a link (a link in its place
// is moved aside). A file that cannot be opened or written is logged once; the events then stay
// in memory only and the game goes on.
//
// Main thread only. One log per World (a WorldService), reached with EventLog::Current().
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/World.h"

namespace engine {

class EventLog : public WorldService {
public:
    static EventLog& Current() { return World::Current().Service<EventLog>(); }

    // Appends to the file at path from now on, creating its folder. False (one log line) when it
    // cannot be opened; events are then kept in memory only.
    bool Open(const std::string& path);
    void Close();
    bool persistent() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Stamps the event with "time" and "frame" (unless it carries them: an event held back by
    // its SDK keeps the moment it was sent), records it and writes its line.
    void Append(nlohmann::json event);

    // The latest events, at least kKeptInMemory of them: a game that runs for days must not
    // grow by every event it ever sent.
    static constexpr std::size_t kKeptInMemory = 1000;
    const std::vector<nlohmann::json>& Recorded() const { return recorded_; }
    // The recorded events of one SDK ("analytics", "social"), in order.
    std::vector<nlohmann::json> RecordedOf(std::string_view sdk) const;
    void ClearRecorded() { recorded_.clear(); }

private:
    void WriteLine(std::string line);
    bool EndsWithoutNewline() const;

    int fd_ = -1;
    std::int64_t size_ = 0; // the file's length after its last whole line
    std::string path_;
    std::vector<nlohmann::json> recorded_;
};

} // namespace engine
