// --frame-stats: a short seeded autoplay writes one well-formed line a frame (no timings are
// judged here; the figures are for people and the benchmarks), and a file it cannot write stops
// the run at once with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// The fields of a line that holds only whole numbers, or none.
std::vector<unsigned long long> Numbers(const std::string& line) {
    std::vector<unsigned long long> out;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return {};
        out.push_back(std::stoull(field));
    }
    if (!line.empty() && line.back() == ',') return {};
    return out;
}

TEST(FrameStatsE2E, AnAutoplayRunWritesOneLineAFrame) {
    TempDir dir;
    const auto data = dir.path() / "data";
    SeedReturningPlayer(data);
    const auto csv = dir.path() / "frames.csv";
    const int frames = 150;
    std::string out;
    // Every frame drawn, so the draw figures are the renderer's own.
    ASSERT_EQ(RunToEnd({"--headless", "--window", "270x480", "--data-dir", data.string(), "--seed", "3",
                        "--autoplay", "--frames", std::to_string(frames), "--draw-every-frame",
                        "--frame-stats", csv.string()},
                       out, dir.path()),
              0)
        << out;
    std::ifstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "the file is empty";
    EXPECT_EQ(line, "frame,cpu_us,wall_us,draw_calls,triangles,texels_uploaded,resident_kib");
    int seen = 0;
    unsigned long long drawn = 0, resident = 0;
    while (std::getline(in, line)) {
        const auto v = Numbers(line);
        ASSERT_EQ(v.size(), 7u) << "line " << seen + 2 << ": '" << line << "'";
        EXPECT_EQ(v[0], static_cast<unsigned long long>(seen + 1)) << "frames in order, none missing";
        drawn += v[3] > 0 && v[4] > 0;
        resident = std::max(resident, v[6]);
        ++seen;
    }
    EXPECT_EQ(seen, frames);
    if (out.find("running without graphics") == std::string::npos) {
        EXPECT_EQ(drawn, static_cast<unsigned long long>(frames)) << "every frame drawn has draw calls";
    }
    EXPECT_GT(resident, 0u);
    // The start-up's figure, said once, at the first frame kept.
    const auto said = out.find("Start-up: frame 1 kept ");
    EXPECT_NE(said, std::string::npos) << out;
    EXPECT_NE(out.find(" ms after the process started\n", said), std::string::npos) << out;
    EXPECT_EQ(out.find("Start-up: ", said + 1), std::string::npos) << out;
}

TEST(FrameStatsE2E, AFileThatCannotBeWrittenStopsTheRun) {
    TempDir dir;
    std::string out;
    const auto csv = dir.path() / "missing-folder" / "frames.csv";
    EXPECT_EQ(RunToEnd({"--headless", "--data-dir", (dir.path() / "data").string(), "--frames", "5",
                        "--frame-stats", csv.string()},
                       out, dir.path()),
              2);
    EXPECT_EQ(out.rfind("solemark: cannot write the frame figures to " + csv.string(), 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

} // namespace
} // namespace smtest
