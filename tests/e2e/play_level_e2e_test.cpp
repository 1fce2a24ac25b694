// The real game, headless: a scripted player picks a random level and paints every part
// (press, hold to the end of the path, release) until the level is finished; then the saved
// store, the event log, the log lines and the last frame are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

TEST(PlayLevelE2E, ARandomLevelPaintedToTheEndIsFinishedSavedAndReported) {
    const std::string srcDir = Env("SM_SOURCE_DIR");
    const std::filesystem::path exe = GameBinary();
    ASSERT_TRUE(std::filesystem::exists(exe));
    TempDir dir;
    const auto data = dir.path() / "data";
    SeedReturningPlayer(data);
    const auto shot = dir.path() / "victory.png";
    const auto script = dir.path() / "play.txt";
    {
        // At 0.1 s a frame the brush runs 0.5 path units a frame: 45 frames cover the longest path.
        std::ofstream s(script);
        s << "5 tap ButtonPlayRandomLevel\n";
        std::uint64_t f = 12;
        for (int part = 0; part < 8; ++part, f += 50)
            s << f << " press 270 480\n" << f + 45 << " release\n";
    }
    const std::uint64_t last = 12 + 8 * 50 + 20;
    std::ostringstream cmd;
    if (!srcDir.empty()) cmd << "SOLEMARK_ASSETS='" << srcDir << "/assets' ";
    cmd << "'" << exe.string() << "' --headless --data-dir '" << data.string()
        << "' --fixed-dt 0.1 --seed 3 --script '" << script.string() << "' --frames " << last
        << " --screenshot '" << shot.string() << "@" << last << "' > '" << (dir.path() / "out.txt").string()
        << "' 2>&1";
    const int rc = std::system(cmd.str().c_str());
    const std::string out = ReadAll(dir.path() / "out.txt");
    ASSERT_EQ(rc, 0) << out;

    // Log lines, word for word, once each.
    EXPECT_NE(out.find("No save data is available\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Level Started\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Level Finished: 1\n"), std::string::npos) << out;

    // The store the run saved at quit.
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open((data / "settings.db").string()));
    EXPECT_EQ(store.GetInt("HasFinishFTUE", 0), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("ProgressBarMetaEarn", 0), 0.33f);

    // The event log: the SDKs' start, then the level's start and finish with level number 1.
    std::vector<std::string> seen;
    for (const auto& e : ReadEvents(data / "events.jsonl")) {
        if (e["event"] == "progression")
            seen.push_back(Progression(e));
        else if (e["event"] == "ad")
            seen.push_back(e["action"].get<std::string>() + " " + e["adType"].get<std::string>());
        else if (e["event"] == "app_event")
            seen.push_back(e["name"].get<std::string>() + " " +
                           std::to_string(e["parameters"].begin()->get<int>()));
        else
            seen.push_back(e["sdk"].get<std::string>() + " " + e["event"].get<std::string>());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"social initialized", "social activate_app", "analytics initialize",
                                        // the banner shows itself once the sandbox has loaded it
                                        "Request Banner", "Show Banner", "Level_Started 1", "Start 1",
                                        "Complete 1", "Level_Finished 1"}));

    // The last frame: the victory screen over the spinning shoe, not an empty picture.
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    int distinct = 0;
    std::vector<bool> seenColour(4096, false);
    for (int i = 0; i < w * h; i += 7) {
        const int key = (px[i * 4] >> 4) << 8 | (px[i * 4 + 1] >> 4) << 4 | (px[i * 4 + 2] >> 4);
        if (!seenColour[static_cast<std::size_t>(key)]) {
            seenColour[static_cast<std::size_t>(key)] = true;
            ++distinct;
        }
    }
    stbi_image_free(px);
    EXPECT_GT(distinct, 60) << "the frame looks empty";
}

} // namespace
} // namespace smtest
