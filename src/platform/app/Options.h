// The command line of the game, parsed.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    std::string file;
    std::uint64_t frame = 0;
};

struct AppOptions {
    bool headless = false;
    std::string scene;          // empty: the default scene
    std::string dataDir;        // empty: the game's folder below $XDG_DATA_HOME
    std::int64_t frames = -1;   // -1: run until quit
    float fixedDt = 1.f / 60.f; // headless frame time
    bool fixedDtGiven = false;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    bool autoplay = false;
    std::string script;
    std::vector<ScreenshotRequest> screenshots;
    std::string adsConfig;
    std::string audioDump; // a WAV of everything the mixer played, written at quit
    int windowWidth = 540;
    int windowHeight = 960;
    std::string frameStats;      // a CSV file, one line a frame (FrameStats.h)
    bool drawEveryFrame = false; // headless: draw every frame, not only the kept ones
    bool pace = false;           // frames no faster than 60 a second of wall time
    bool help = false;           // --help: print UsageText and exit 0, whatever else is given
    // What the interface shows at a frame (platform/ui/UiDump.h); repeatable.
    std::vector<ScreenshotRequest> uiDumps;
    // The developer tools (the hidden panel) in a build for players.
    bool developer = false;
    // The screen's safe-area insets in pixels (top, bottom, left, right), for a desktop or headless
    // run that stands in for a phone with a notch; none: the platform's own.
    std::optional<std::array<int, 4>> safeArea;
};

// Parses argv; on a bad option returns nothing and sets error to one line naming it. --help
// returns at once with help set; UsageText lists the scenes the game names (only those it can
// load).
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string UsageText(const std::vector<std::string>& sceneNames = {});

} // namespace engine
