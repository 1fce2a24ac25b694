#include "platform/input/InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace engine {

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        auto fail = [&](const std::string& what) {
            error = std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        long long frame = -1;
        std::string action;
        if (!(ls >> frame) || frame < 1) return fail("expected a frame number from 1 first");
        if (static_cast<std::uint64_t>(frame) < lastFrame)
            return fail("frame " + std::to_string(frame) + " goes backwards");
        if (!(ls >> action)) return fail("expected an action after the frame");
        ScriptStep step;
        step.frame = static_cast<std::uint64_t>(frame);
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
            ls.clear();
            readXY(false);
        } else if (action == "tap") {
            step.action = ScriptStep::Action::Tap;
            if (!(ls >> step.name)) return fail("tap needs the name of a UI element");
        } else if (action == "key") {
            step.action = ScriptStep::Action::Key;
            if (!(ls >> step.name)) return fail("key needs a key name");
        } else {
            return fail("unknown action '" + action + "' (press, move, release, tap, key)");
        }
        std::string extra;
        if (ls.clear(), ls >> extra) return fail("unexpected '" + extra + "' at the end");
        lastFrame = step.frame;
        script.steps_.push_back(step);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string inner;
    auto s = Parse(ss.str(), inner);
    if (!s) error = path + ":" + inner;
    return s;
}

void InputScript::Apply(std::uint64_t frame, InputState& input,
                        const std::function<bool(const std::string&)>& tapper) {
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const auto& s = steps_[next_++];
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
            if (!tapper || !tapper(s.name)) Log::Line("Script: no UI element named " + s.name + " to tap");
            break;
        }
    }
}

} // namespace engine
