/*
 * Turns script text into a list of steps ordered by frame and plays them into an InputState as the
 * frames come. Load reads the file and hands its text to Parse, which gives up at the first bad
 * line, so a script is taken whole or not at all. Apply then walks the list with a cursor that
 * only moves forward, which works because Parse refuses frames that go backwards.
 */
#include "platform/input/InputScript.h"

#include <filesystem>
#include <sstream>

#include "platform/base/Check.h"
#include "platform/base/ReadFile.h"

namespace engine {

namespace {

// Element and key names are short words of the scene; a longer one is a broken script, and
// the message that quotes it stays one readable line.
constexpr std::size_t kMaxNameLength = 128;

// A script is steps typed or made for a run: a few thousand lines. Past this it is not one.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} * 1024 * 1024;

// Text of up to 40 characters is shown whole; 50 characters become the first 40 and "...", all
// within the quotes.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 40;
    return "'" + (text.size() <= kShown ? text : text.substr(0, kShown) + "...") + "'";
}

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A comment runs from # to the end of its line, after a step too.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // Counting \r as blank lets files with Windows line endings have empty lines.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        std::istringstream ls(line);
        auto fail = [&](const std::string& what) {
            error = std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        long long frame = -1;
        std::string action;
        // A number too large for long long fails the extraction and ends here too. Refusing values
        // below 1 also makes the unsigned casts below exact.
        if (!(ls >> frame) || frame < 1) return fail("expected a frame number from 1 first");
        if (static_cast<std::uint64_t>(frame) > kMaxScriptFrame)
            return fail("frame " + std::to_string(frame) + " is past the last a run reaches (" +
                        std::to_string(kMaxScriptFrame) + ")");
        // Equal frames are allowed, and such steps keep their order in the file.
        if (static_cast<std::uint64_t>(frame) < lastFrame)
            return fail("frame " + std::to_string(frame) + " goes backwards");
        if (!(ls >> action)) return fail("expected an action after the frame");
        ScriptStep step;
        step.frame = static_cast<std::uint64_t>(frame);
        // Reads both coordinates or leaves the step without a position; a failed read is an error
        // only when required is set.
        auto readXY = [&](bool required) -> bool {
            float x, y;
            if (ls >> x >> y) {
                step.position = {x, y};
                step.hasPosition = true;
                return true;
            }
            return !required;
        };
        if (action == "press") {
            step.action = ScriptStep::Action::Press;
            if (!readXY(true)) return fail("press needs X Y");
        } else if (action == "move") {
            step.action = ScriptStep::Action::Move;
            if (!readXY(true)) return fail("move needs X Y");
        } else if (action == "release") {
            step.action = ScriptStep::Action::Release;
            // Skipping blanks up to the end of the line tells a bare release from one with
            // arguments, so "release 5" is refused for its missing Y.
            if (!(ls >> std::ws).eof() && !readXY(true)) return fail("release takes X Y or nothing");
        } else if (action == "tap") {
            step.action = ScriptStep::Action::Tap;
            // The extraction stops at a blank, so a name is a single word: "tap Play Button" fails
            // below on the extra "Button".
            if (!(ls >> step.name)) return fail("tap needs the name of a UI element");
        } else if (action == "key") {
            step.action = ScriptStep::Action::Key;
            if (!(ls >> step.name)) return fail("key needs a key name");
        } else {
            return fail("unknown action " + Quoted(action) + " (press, move, release, tap, key)");
        }
        if (step.name.size() > kMaxNameLength)
            return fail(action + " takes a name of at most " + std::to_string(kMaxNameLength) +
                        " characters, not " + Quoted(step.name));
        std::string extra;
        // The state bits left by earlier reads are cleared first, so that the search for a
        // leftover word really runs.
        if (ls.clear(), ls >> extra) return fail("unexpected " + Quoted(extra) + " at the end");
        lastFrame = step.frame;
        script.steps_.push_back(step);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error_code overload doesn't throw; if the lookup itself fails, the path counts as no
    // folder and goes on to the read.
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a folder";
        return std::nullopt;
    }
    std::string text;
    if (!ReadFileUpTo(path, kMaxScriptBytes, text, error)) return std::nullopt;
    std::string inner;
    auto s = Parse(text, inner);
    // Parse's message starts with the line number, so the whole reads like "run.txt:7: frame 4
    // goes backwards".
    if (!s) error = path + ":" + inner;
    return s;
}

// Events are only queued here, so they show in the readings after the next InputState::BeginFrame.
// Steps of frames that were passed over are caught up: a first call with frame 10 also plays a
// step of frame 8.
void InputScript::Apply(std::uint64_t frame, InputState& input,
                        const std::function<bool(const std::string&)>& tapper) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const auto& s = steps_[next_++];
        // The position is remembered between steps and calls: after "move 280 310", a bare release
        // lifts the pointer at (280, 310).
        if (s.hasPosition) pointer_ = s.position;
        switch (s.action) {
        case ScriptStep::Action::Press:
            input.PointerDown(pointer_);
            break;
        case ScriptStep::Action::Move:
            input.PointerMove(pointer_);
            break;
        case ScriptStep::Action::Release:
            input.PointerUp(pointer_);
            break;
        case ScriptStep::Action::Key:
            input.KeyDown(s.name);
            break;
        case ScriptStep::Action::Tap:
            // An empty tapper counts as an element not found; testing it first matters because
            // calling an empty std::function throws.
            SM_CHECK_SAY(tapper && tapper(s.name),
                         "Script: no UI element named " + s.name + " to tap"); // names are short (Parse)
            break;
        }
    }
}

} // namespace engine
