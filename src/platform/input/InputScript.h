// Scripted input for unattended runs (--script FILE) and tests.
//
// One step per line, "FRAME ACTION ARGS"; a # starts a comment to the end of its line, and blank
// lines are skipped. Names of elements and keys are at most 128 characters.
// Positions are screen pixels with the origin at the bottom left.
//   12 press 270 300      primary pointer down at (270, 300) in frame 12
//   13 move 280 310       pointer moves (drags while pressed)
//   90 release            pointer up where it is (or "release X Y")
//   95 tap PlayButton     press and release on the centre of the UI element named PlayButton
//   99 key escape         a key press
// Frames count from 1 to kMaxScriptFrame and must not go backwards; a file is at most 16 MiB.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace engine {

// About two days of frames at 60 a second: a step past it would keep a headless run going for good.
inline constexpr std::uint64_t kMaxScriptFrame = 10'000'000;

struct ScriptStep {
    enum class Action { Press, Move, Release, Tap, Key };
    std::uint64_t frame = 0;
    Action action = Action::Press;
    Vec2 position{0};
    bool hasPosition = false;
    std::string name; // element for Tap, key for Key
};

class InputScript {
public:
    // Parses text; on a bad line returns nothing and sets error to "LINE: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Queues the steps of this frame. Taps go through tapper (the UI's press-by-name); a tap
    // on an element that does not exist is logged.
    void Apply(std::uint64_t frame, InputState& input, const std::function<bool(const std::string&)>& tapper);
    std::uint64_t LastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
    const std::vector<ScriptStep>& steps() const { return steps_; }

private:
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    Vec2 pointer_{0};
};

} // namespace engine
