// Every text the game shows can be read: measured on the rendered frames of the real game, each
// text against what lies around its glyphs (its outline, its button's face, the picture behind
// it), as WCAG's contrast ratio of relative luminances: 4.5:1 for body text, 3:1 for the large
// titles. The frames are the screen sheet's (the seed-3 autoplay run of a returning player), the
// popups stacked over the game, and the new-shoe offer on the victory screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

#include "e2e/ScreenRun.h"

namespace smtest {
namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) {
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}
float Contrast(float l1, float l2) { return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f); }

struct Frame {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    bool Load(const std::filesystem::path& file) {
        int n = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 3);
        if (!data) return false;
        px.assign(data, data + static_cast<std::size_t>(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    // Row 0 of the picture is the top of the screen; the dump's origin is at the bottom left.
    const unsigned char* At(int x, int yUp) const {
        return &px[(static_cast<std::size_t>(h - 1 - yUp) * w + x) * 3];
    }
};

struct Reading {
    int glyphPixels = 0;
    float ratio = 0; // the median ratio of the text's colour to what surrounds its glyphs
};

// Glyph pixels are those drawn in the text's own colour; around each, a few pixels out, the
// pixels that are plainly not the text's colour are what the text is read against (an outline
// or a shadow counts, as the eye takes it).
Reading Read(const Frame& f, const UiLine& t) {
    const float tl = Luminance(t.r, t.g, t.b);
    const int ring = std::max(2, f.h / 640);
    const int x0 = std::max(0, static_cast<int>(t.x0)), x1 = std::min(f.w - 1, static_cast<int>(t.x1));
    const int y0 = std::max(0, static_cast<int>(t.y0)), y1 = std::min(f.h - 1, static_cast<int>(t.y1));
    auto distance = [&](const unsigned char* p) {
        return std::max(
            {std::abs(p[0] / 255.f - t.r), std::abs(p[1] / 255.f - t.g), std::abs(p[2] / 255.f - t.b)});
    };
    Reading r;
    std::vector<float> around;
    const int offsets[8][2] = {{ring, 0},    {-ring, 0},    {0, ring},     {0, -ring},
                               {ring, ring}, {-ring, ring}, {ring, -ring}, {-ring, -ring}};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (distance(f.At(x, y)) > 0.08f) continue;
            ++r.glyphPixels;
            for (const auto& o : offsets) {
                const int sx = x + o[0], sy = y + o[1];
                if (sx < 0 || sy < 0 || sx >= f.w || sy >= f.h) continue;
                const unsigned char* p = f.At(sx, sy);
                if (distance(p) < 0.3f) continue;
                around.push_back(Contrast(tl, Luminance(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f)));
            }
        }
    if (around.empty()) return r;
    std::nth_element(around.begin(), around.begin() + static_cast<long>(around.size() / 2), around.end());
    r.ratio = around[around.size() / 2];
    return r;
}

// Titles (the popups' ribbons, the victory cheer) are large text; icon glyphs are read as shapes.
float Needed(const UiLine& t) {
    if (t.name == "Title") return 3.f;
    if (!t.text.empty() && static_cast<unsigned char>(t.text[0]) >= 0xE0 && t.text.size() <= 4) return 3.f;
    return 4.5f;
}

// Checks every text of the frame shown at full strength; the texts measured go to measured.
void CheckFrame(const ScreenRun& run, const std::filesystem::path& shot, std::uint64_t frame,
                std::vector<std::string>& measured) {
    Frame f;
    EXPECT_TRUE(f.Load(shot)) << shot;
    if (f.px.empty()) return;
    const auto ui = run.Ui(frame);
    // Under a popup's dim, drawn after it and over it: not meant to be read while the popup shows.
    const auto dimmed = [&](std::size_t i) {
        const float x = (ui[i].x0 + ui[i].x1) / 2, y = (ui[i].y0 + ui[i].y1) / 2;
        for (std::size_t d = i + 1; d < ui.size(); ++d)
            if (ui[d].kind == "image" && ui[d].name == "Dim" && ui[d].alpha > 0.3f && ui[d].Contains(x, y))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < ui.size(); ++i) {
        const UiLine& t = ui[i];
        if (t.kind != "text" || t.alpha < 0.95f || dimmed(i)) continue;
        if (t.text.find_first_not_of(' ') == std::string::npos) continue;
        if (t.x1 - t.x0 < 4 || t.y1 - t.y0 < 4 || t.x1 < 0 || t.y1 < 0 || t.x0 > f.w || t.y0 > f.h) continue;
        const Reading r = Read(f, t);
        // Too few pixels of its colour: the text is dimmed under a popup, or moving.
        if (r.glyphPixels < 12 || r.ratio == 0) continue;
        measured.push_back(t.text);
        EXPECT_GE(r.ratio, Needed(t)) << "frame " << frame << ": " << t.parent << "/" << t.name << " \""
                                      << t.text << "\" reads at " << r.ratio << ":1";
    }
}

struct Screens {
    const char* name;
    const char* window;
    std::vector<std::uint64_t> frames;
    std::vector<std::string> args; // autoplay, or empty for the script
    const char* script;
    float meta;                    // the meta bar the player has filled before the run
    std::vector<std::string> read; // texts among those measured (so the frames show what they should)
};

// ctest names a case by its printed value: the name, not the bytes of its pointers.
std::ostream& operator<<(std::ostream& os, const Screens& c) { return os << c.name; }

class ContrastE2E : public ::testing::TestWithParam<Screens> {};

TEST_P(ContrastE2E, EveryTextOnScreenCanBeRead) {
    const Screens s = GetParam();
    ScreenRun run;
    if (s.meta > 0) run.Seed([&](engine::SettingsStore& st) { st.SetFloat("ProgressBarMetaEarn", s.meta); });
    std::vector<std::string> args = s.args;
    for (const std::uint64_t frame : s.frames) {
        args.emplace_back("--screenshot");
        args.push_back((run.dir.path() / ("shot-" + std::to_string(frame) + ".png")).string() + "@" +
                       std::to_string(frame));
    }
    run.Play(s.script, s.frames, s.window, args);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<std::string> measured;
    for (const std::uint64_t frame : s.frames)
        CheckFrame(run, run.dir.path() / ("shot-" + std::to_string(frame) + ".png"), frame, measured);
    for (const std::string& text : s.read)
        EXPECT_TRUE(std::any_of(measured.begin(), measured.end(),
                                [&](const std::string& m) { return m.find(text) != std::string::npos; }))
            << "\"" << text << "\" was not measured";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ContrastE2E,
    ::testing::Values(
        // The screen sheet's frames: the start screen, a level begun, half painted and
        // finished, the victory screen, the gallery and its viewer.
        Screens{"ScreenSheet",
                "1080x1920",
                {3, 11, 60, 141, 157, 200, 210},
                {"--autoplay", "--frames", "211"},
                "",
                0,
                {"LEVEL  1", "MATCH THE LOOK", "PERFECT!", "96% match", "New shoe! (35%)", "Save picture"}},
        // The level popup, the shop over it and the buy panel over both.
        Screens{"Popups",
                "1080x1920",
                {30, 70, 110},
                {},
                "5 tap ButtonShowLevel\n40 tap ButtonAddShoes\n80 press 540 1352\n81 release\n",
                0,
                {"LEVELS", "SHOP", "NEW SHOES", "Not enough coins yet"}},
        // A level painted to its end that fills the meta bar: the new-shoe offer over the victory.
        Screens{"NewShoeOffer",
                "1080x1920",
                {470},
                {},
                "5 tap ButtonPlayRandomLevel\n12 press 540 960\n57 release\n62 press 540 960\n107 release\n"
                "112 press 540 960\n157 release\n162 press 540 960\n207 release\n212 press 540 960\n"
                "257 release\n262 press 540 960\n307 release\n312 press 540 960\n357 release\n",
                0.67f,
                {"NEW SHOE!", "Watch a video to unlock it!", "UNLOCK", "Lose it"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace smtest
