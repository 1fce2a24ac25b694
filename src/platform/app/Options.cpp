/*
 * Turns the command line into an AppOptions, or into one line of error text. ParseOptions walks
 * the arguments once, left to right; an option that takes a value pulls the next argument through
 * a small helper, and the number parsers accept it only if the whole text is a number. The first
 * mistake ends the parse with nothing returned. What depends on two options together is checked
 * after the walk, so their order on the command line does not matter.
 */
#include "platform/app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// The whole text must be consumed, so "12x" fails although its start is a number, and so do a
// leading space or plus sign and a number too big for the type. On failure out may already have
// been changed ("12x" leaves 12 in it), so callers must give up rather than use it.
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && ptr == e;
}

// strtof also takes "inf" and "nan", so the caller has to check the range. Unlike ParseNumber,
// this leaves out untouched when it fails.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

} // namespace

// Scene names are joined with bars, as in "first|second"; with no names given, the text shows the
// placeholder NAME.
std::string UsageText(const std::vector<std::string>& sceneNames) {
    std::string scene;
    for (const std::string& name : sceneNames) {
        if (!scene.empty()) scene += '|';
        scene += name;
    }
    if (scene.empty()) scene = "NAME";
    return "usage: solemark [--headless] [--scene " + scene +
           "]\n"
           "                [--data-dir DIR] [--frames N] [--fixed-dt S] [--seed N] [--autoplay]\n"
           "                [--script FILE] [--screenshot FILE@FRAME ...] [--ads-config FILE]\n"
           "                [--window WxH] [--audio-dump FILE] [--ui-dump FILE@FRAME ...]\n"
           "                [--frame-stats FILE] [--draw-every-frame] [--pace]\n"
           "                [--safe-area TOP,BOTTOM,LEFT,RIGHT] [--developer]";
}

std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "solemark: option " + arg + " needs a value";
                return false;
            }
            // "--data-dir --autoplay" forgot the folder: the next option is not its value.
            if (std::strncmp(argv[i + 1], "--", 2) == 0) {
                error = "solemark: option " + arg + " needs a value, not the option " + argv[i + 1];
                return false;
            }
            // Moving the loop's own index on keeps the value from being read as an option in the
            // next round.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--draw-every-frame" || arg == "--pace") {
            (arg == "--pace" ? o.pace : o.drawEveryFrame) = true;
        } else if (arg == "--frame-stats") {
            if (!value(o.frameStats)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty value, as in --data-dir "", would otherwise look the same as the option not
            // being given, and the game would quietly use the default folder.
            if (o.dataDir.empty()) {
                error = "solemark: --data-dir needs a folder";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // A negative count means "no limit" inside the options, so it cannot be asked for by
            // number; leaving --frames out is the way to get it. Zero is allowed.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "solemark: --frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // Written as a negated comparison so that NaN is refused too: every comparison with it
            // is false, and a plain "<= 0" would let it through.
            if (!ParseFloat(v, o.fixedDt) || !(o.fixedDt > 0.f) || o.fixedDt > 1.f) {
                error = "solemark: --fixed-dt takes seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
            o.fixedDtGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "solemark: --seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--ads-config") {
            if (!value(o.adsConfig)) return std::nullopt;
        } else if (arg == "--audio-dump") {
            if (!value(o.audioDump)) return std::nullopt;
        } else if (arg == "--screenshot" || arg == "--ui-dump") {
            if (!value(v)) return std::nullopt;
            const auto at = v.rfind('@');
            ScreenshotRequest r;
            if (at == std::string::npos || at == 0 || !ParseNumber(v.substr(at + 1), r.frame) ||
                r.frame == 0) {
                error = "solemark: ";
                error += arg;
                error += " takes FILE@FRAME with a frame from 1, not '" + v + "'";
                return std::nullopt;
            }
            r.file = v.substr(0, at);
            (arg == "--screenshot" ? o.screenshots : o.uiDumps).push_back(r);
        } else if (arg == "--developer") {
            o.developer = true;
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            std::array<int, 4> insets{};
            std::size_t from = 0;
            bool ok = true;
            // Each of the first three numbers ends at a comma and the fourth at the end of the
            // text. For "10,0,5,7" the ends are 2, 4, 6 and 8, which leaves from at 9, one past
            // the length. Too few numbers fail for want of a comma; a fifth fails because the last
            // piece, such as "4,5", is not a whole number.
            for (std::size_t k = 0; k < 4 && ok; ++k) {
                const std::size_t comma = k < 3 ? v.find(',', from) : v.size();
                ok = comma != std::string::npos && ParseNumber(v.substr(from, comma - from), insets[k]) &&
                     insets[k] >= 0 && insets[k] <= 4096;
                from = comma + 1;
            }
            if (!ok || from != v.size() + 1) {
                error = "solemark: --safe-area takes TOP,BOTTOM,LEFT,RIGHT in pixels from 0, not '" + v + "'";
                return std::nullopt;
            }
            o.safeArea = insets;
        } else if (arg == "--window") {
            if (!value(v)) return std::nullopt;
            // The first x splits the value, so "1280x720x2" fails on its second half, "720x2". The
            // options take the size only once both numbers have passed.
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "solemark: --window takes WxH between 64 and 8192, not '" + v + "'";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
            // Help wins at once: later arguments are not looked at, and the check of frames below
            // is skipped. A mistake earlier on the line has already ended the parse.
            return o;
        } else {
            error = "solemark: unknown option " + arg;
            return std::nullopt;
        }
    }
    // A picture of a frame the run never reaches would be missing without a word.
    for (const auto& requests : {o.screenshots, o.uiDumps})
        for (const auto& shot : requests)
            if (o.frames >= 0 && shot.frame > static_cast<std::uint64_t>(o.frames)) {
                error = "solemark: --screenshot " + shot.file + "@" + std::to_string(shot.frame) +
                        " comes after the last frame (--frames " + std::to_string(o.frames) + ")";
                return std::nullopt;
            }
    return o;
}

} // namespace engine
