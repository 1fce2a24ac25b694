// The real game against what a desktop does to a program: a script taken from the README, a
// second copy on the same data folder, and a polite kill (SIGTERM) in the middle of play.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameBinaryFixture.h"
#include "platform/settings/SettingsStore.h"
#include "support/ChildProcess.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

// The script block under "Script format" in the README, as a person would copy it.
std::string ReadmeScript() {
    const std::string readme = ReadAll(std::filesystem::path(Env("SM_SOURCE_DIR")) / "README.md");
    const std::size_t section = readme.find("### Script format");
    if (section == std::string::npos) return {};
    const std::size_t open = readme.find("```\n", section);
    const std::size_t close = readme.find("```", open + 4);
    if (open == std::string::npos || close == std::string::npos) return {};
    return readme.substr(open + 4, close - open - 4);
}

TEST(ReliabilityE2E, TheReadmeScriptRunsAsWritten) {
    const std::string script = ReadmeScript();
    ASSERT_FALSE(script.empty()) << "no script example in the README";
    TempDir dir;
    const auto file = dir.path() / "readme.script";
    std::ofstream(file) << script;
    std::string out;
    EXPECT_EQ(
        RunToEnd({"--headless", "--data-dir", (dir.path() / "data").string(), "--script", file.string()}, out,
                 dir.path()),
        0)
        << out;
    EXPECT_EQ(out.find("Script:"), std::string::npos) << out;
}

// A second copy would overwrite the first one's saves with its own older copy of them.
TEST(ReliabilityE2E, ASecondCopyOnOneDataFolderSaysSoAndExits2) {
    TempDir dir;
    const auto data = dir.path() / "data";
    std::string firstOut;
    std::thread first([&] {
        firstOut = RunUntilLine({"--headless", "--autoplay", "--seed", "2", "--data-dir", data.string()},
                                "Level Finished: 1", 300, SIGTERM);
    });
    // The first copy holds the folder once its lock file is locked.
    const auto lockFile = (data / ".lock").string();
    bool held = false;
    for (int i = 0; i < 600 && !held; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int fd = open(lockFile.c_str(), O_RDWR);
        if (fd < 0) continue;
        held = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
    }
    std::string out;
    const int code =
        held ? RunToEnd({"--headless", "--frames", "5", "--data-dir", data.string()}, out, dir.path()) : -1;
    first.join();
    ASSERT_TRUE(held) << "the first copy never locked the folder";
    EXPECT_EQ(code, 2);
    EXPECT_EQ(out, "solemark: another copy of the game is using the data folder " + data.string() + "\n");
}

// SIGTERM is a quit: the quit-time save runs, the WAL is folded into the main file, exit 0.
TEST(ReliabilityE2E, SigtermQuitsWithTheSave) {
    TempDir dir;
    const auto data = dir.path() / "data";
    int status = 0;
    const std::string out = RunUntilLine(
        {"--headless", "--autoplay", "--seed", "5", "--fixed-dt", "0.02", "--data-dir", data.string()},
        "Level Finished: 2", 300, SIGTERM, &status);
    ASSERT_FALSE(out.empty()) << "the second level was never finished";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The main file alone, as a backup tool that copies only settings.db would keep it.
    const auto copy = dir.path() / "backup" / "settings.db";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(data / "settings.db", copy);
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(copy.string()));
    EXPECT_GE(store.GetInt("LevelNumber", 0), 3);
}

// Whoever reads the game's log may go away: the game plays on and still saves at its quit.
TEST(ReliabilityE2E, AClosedLogPipeLeavesTheQuitSave) {
    TempDir dir;
    const auto data = dir.path() / "data";
    UseSourceAssets();
    const Child game =
        StartChild(GameBinary().string(), {"--headless", "--autoplay", "--seed", "5", "--fixed-dt", "0.05",
                                           "--frames", "1500", "--data-dir", data.string()});
    ASSERT_GE(game.pid, 0);
    close(game.output); // every line written from now on meets a broken pipe
    int status = 0;
    waitpid(game.pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open((data / "settings.db").string()));
    EXPECT_GE(store.GetInt("LevelNumber", 0), 2) << "the game played on and saved";
}

// Options that are wrong say so at once: --help is asked for (usage, exit 0); a file the run
// would write at its end into a folder that is not there is refused before the first frame.
TEST(ReliabilityE2E, HelpAndMisplacedOutputFilesAnswerAtOnce) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(RunToEnd({"--help"}, out, dir.path()), 0);
    EXPECT_EQ(out.rfind("usage: solemark [--headless]", 0), 0u) << out;
    const auto data = (dir.path() / "data").string();
    const auto missing = dir.path() / "no" / "such";
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--audio-dump", (missing / "a.wav").string()},
         "solemark: cannot write the audio dump " + (missing / "a.wav").string() + ": there is no folder " +
             missing.string()},
        {{"--screenshot", (missing / "s.png").string() + "@2"},
         "solemark: cannot write the screenshot " + (missing / "s.png").string() + ": there is no folder " +
             missing.string()},
        {{"--audio-dump", dir.str()},
         "solemark: cannot write the audio dump " + dir.str() + ": it is a folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "30", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunToEnd(args, out, dir.path()), 2);
        EXPECT_EQ(out, c.line + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "no")) << "a folder was made for it";
    }
}

} // namespace
} // namespace smtest
