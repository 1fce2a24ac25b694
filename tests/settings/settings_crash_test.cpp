// A player's phone kills the game whenever it likes. A child process saves in a loop and tells
// the parent each save that Save() has confirmed; the parent kills it at a random moment and
// checks that the file opens, holds at least the last confirmed save, and holds it whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "platform/settings/SettingsStore.h"
#include "settings/SettingsFixture.h"

using engine::SettingsStore;

namespace {

class SettingsCrashTest : public smtest::SettingsTest {};

// Each save carries one k in several keys of every kind; a torn save would show them apart.
void WriteSave(SettingsStore& s, int k) {
    s.SetInt("Count", k);
    s.SetInt("CountAgain", k);
    s.SetFloat("CountAsFloat", static_cast<float>(k));
    s.SetString("CountAsText", "k=" + std::to_string(k));
    s.SetInt("Key" + std::to_string(k % 10), k); // a different row each time too
}

[[noreturn]] void SaveForever(const std::string& path, int pipeOut) {
    SettingsStore s;
    if (!s.Open(path)) _exit(3);
    for (int k = s.GetInt("Count") + 1;; ++k) {
        WriteSave(s, k);
        if (!s.Save()) _exit(4);
        std::int32_t done = k;
        if (write(pipeOut, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(5);
    }
}

} // namespace

TEST_F(SettingsCrashTest, ConfirmedSavesSurviveSigkill) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> killAfterUs(0, 40000);
    int confirmedEver = 0;
    int roundsWithSaves = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);

        int confirmed = 0;
        std::int32_t k = 0;
        while (read(fds[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k))
            confirmed = k;
        close(fds[0]);
        if (confirmed > 0) ++roundsWithSaves;
        if (confirmed > confirmedEver) confirmedEver = confirmed;

        SettingsStore s;
        ASSERT_TRUE(s.Open(path));
        EXPECT_TRUE(LinesContaining("Settings:").empty()) << LinesContaining("Settings:").front();
        int count = s.GetInt("Count");
        EXPECT_GE(count, confirmedEver);
        if (count > 0) {
            EXPECT_EQ(s.GetInt("CountAgain"), count);
            EXPECT_EQ(s.GetFloat("CountAsFloat"), static_cast<float>(count));
            EXPECT_EQ(s.GetString("CountAsText"), "k=" + std::to_string(count));
            EXPECT_EQ(s.GetInt("Key" + std::to_string(count % 10)), count);
        }
        if (HasFailure()) break;
    }
    EXPECT_GE(roundsWithSaves, 5) << "the kills came too early to test anything";
}
