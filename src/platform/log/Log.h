// The diagnostic log: plain text lines to stderr, optionally to a file, and to an in-memory
// capture that tests read. Lines are written exactly as given; the game's lines are part of
// its behaviour and tests compare them word for word.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static void Line(std::string_view text);
    // A line for the person at the console alone (stderr, when it is on): not in the file or the
    // capture, where the game's own lines are read word for word.
    static void Note(std::string_view text);
    // Formats booleans the way the game's lines show them.
    static const char* Bool(bool v) { return v ? "True" : "False"; }

    static void SetStderr(bool on);
    static bool SetFile(const std::string& path); // empty path closes; false when it cannot open
    static void StartCapture();
    static void StopCapture();
    static const std::vector<std::string>& Captured();
    static void ClearCaptured();
};

} // namespace engine
