// A player's script through the real game, headless, and what the interface showed at chosen
// frames (--ui-dump): the small kit of the screens' end-to-end tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {

// One line of a --ui-dump: a drawn graphic or a button, in screen pixels.
struct UiLine {
    std::string kind, name, parent;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float alpha = 1;           // graphics only
    float r = 1, g = 1, b = 1; // graphics only: the drawn colour
    bool pressable = false;    // buttons only
    std::string text;          // texts: the text; images: the sprite's name
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

inline std::vector<UiLine> ReadUiDump(const std::filesystem::path& file) {
    std::vector<UiLine> lines;
    std::ifstream in(file);
    for (std::string row; std::getline(in, row);) {
        std::vector<std::string> f;
        std::stringstream ss(row);
        for (std::string cell; std::getline(ss, cell, '\t');)
            f.push_back(cell);
        if (f.size() < 4) continue;
        UiLine l;
        l.kind = f[0];
        l.name = f[1];
        l.parent = f[2];
        std::stringstream(f[3]) >> l.x0 >> l.y0 >> l.x1 >> l.y1;
        if (l.kind == "button") {
            l.pressable = f.size() > 4 && f[4] == "1";
        } else {
            if (f.size() > 4) l.alpha = std::stof(f[4]);
            if (f.size() > 5) std::stringstream(f[5]) >> l.r >> l.g >> l.b;
            if (f.size() > 6) l.text = f[6];
        }
        lines.push_back(l);
    }
    return lines;
}

// Every line of that kind and name (and parent, when given).
inline std::vector<UiLine> Named(const std::vector<UiLine>& ui, const std::string& kind,
                                 const std::string& name, const std::string& parent = "") {
    std::vector<UiLine> found;
    for (const auto& l : ui)
        if (l.kind == kind && l.name == name && (parent.empty() || l.parent == parent)) found.push_back(l);
    return found;
}

// A store as a player past the first start has it, daily reward taken (see SeedReturningPlayer);
// or a first start past the privacy notice, straight into the tutorial's level.
enum class Player { Returning, FirstStart };

struct ScreenRun {
    TempDir dir;
    std::filesystem::path data = dir.path() / "data";
    std::string out;
    int exitCode = -1;

    explicit ScreenRun(Player who = Player::Returning) {
        if (who == Player::Returning) {
            SeedReturningPlayer(data);
            return;
        }
        std::filesystem::create_directories(data);
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open((data / "settings.db").string()));
        store.SetInt("AcceptPrivacy", 1);
        EXPECT_TRUE(store.Save());
    }

    // Settings the run starts with beyond the player's.
    void Seed(const std::function<void(engine::SettingsStore&)>& fill) const {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open((data / "settings.db").string()));
        fill(store);
        ASSERT_TRUE(store.Save());
    }

    std::filesystem::path Dump(std::uint64_t frame) const {
        return dir.path() / ("ui-" + std::to_string(frame) + ".txt");
    }

    // Plays the script (frames of 0.1 s) at this window size, dumping the interface at each
    // frame of dumps; the run ends a second after the last of them.
    void Play(const std::string& script, const std::vector<std::uint64_t>& dumps,
              const std::string& window = "540x960", const std::vector<std::string>& extra = {}) {
        const auto file = dir.path() / "script.txt";
        std::ofstream(file) << script;
        std::vector<std::string> args{"--headless",  "--window", window,       "--fixed-dt",
                                      "0.1",         "--seed",   "3",          "--data-dir",
                                      data.string(), "--script", file.string()};
        for (const std::uint64_t f : dumps) {
            args.emplace_back("--ui-dump");
            args.push_back(Dump(f).string() + "@" + std::to_string(f));
        }
        args.insert(args.end(), extra.begin(), extra.end());
        exitCode = RunToEnd(args, out, dir.path());
    }

    std::vector<UiLine> Ui(std::uint64_t frame) const { return ReadUiDump(Dump(frame)); }

    int Count(const std::string& line) const {
        int n = 0;
        for (std::size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
            ++n;
        return n;
    }

    int StoredInt(const std::string& key) const {
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open((data / "settings.db").string()));
        return store.GetInt(key, -1);
    }
};

// Presses held from frame `from` long enough for the longest part's path (45 frames of 0.1 s),
// at (x, y), `count` of them 50 frames apart.
inline std::string Holds(std::uint64_t from, int count, int x = 270, int y = 480) {
    std::ostringstream s;
    for (int i = 0; i < count; ++i, from += 50)
        s << from << " press " << x << " " << y << "\n" << from + 45 << " release\n";
    return s.str();
}

// Two swipes across the screen's width at height y, from frame `from` (10 frames).
inline std::string Swipes(std::uint64_t from, int y = 480) {
    std::ostringstream s;
    for (int i = 0; i < 2; ++i, from += 5)
        s << from << " press 60 " << y << "\n"
          << from + 1 << " move 200 " << y << "\n"
          << from + 2 << " move 360 " << y << "\n"
          << from + 3 << " move 480 " << y << "\n"
          << from + 4 << " release\n";
    return s.str();
}

} // namespace smtest
