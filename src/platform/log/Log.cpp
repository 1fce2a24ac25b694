/*
 * Sends lines to as many as three places, stderr, a file and a capture list, according to switches
 * kept in one shared state.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace engine {

namespace {
struct LogState {
    bool toStderr = true;
    std::FILE* file = nullptr;
    bool capturing = false;
    std::vector<std::string> captured;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
// Built on first call, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState s;
    return s;
}
} // namespace

void Log::Line(std::string_view text) {
    auto& s = State();
    if (s.toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed line by line, so the file holds the latest line even if the run crashes.
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.emplace_back(text);
}

void Log::Note(std::string_view text) {
    if (!State().toStderr) return;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

void Log::SetStderr(bool on) { State().toStderr = on; }

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    // The old file is closed first; if the new one cannot open, file logging stays off.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

// Starting discards earlier lines, while stopping keeps them readable.
void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
}
void Log::StopCapture() { State().capturing = false; }
const std::vector<std::string>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() { State().captured.clear(); }

} // namespace engine
