// The real game binary, built beside the test program, and the ways the end-to-end tests run it:
// to the end with its output in a file, or until it writes a given line and is then killed the
// way a phone kills an app (SIGKILL: no quit, no last save).
#pragma once
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

#include "platform/settings/SettingsStore.h"

namespace smtest {

inline std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The events a run wrote to its event log, one JSON object a line, in order.
inline std::vector<nlohmann::json> ReadEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// A progression event as "Status level", e.g. "Complete 3".
inline std::string Progression(const nlohmann::json& e) {
    return e["status"].get<std::string>() + " " + e["progression02"].get<std::string>();
}

// The store of a player past the first start: the tutorial done, the privacy notice accepted
// and a daily reward claimed with a date ahead of the clock, so no popup covers the game however
// long the run, midnight included.
inline void SeedReturningPlayer(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open((dataDir / "settings.db").string()));
    const auto ahead = std::chrono::system_clock::now() + std::chrono::hours(72);
    store.SetInt("HasFinishFTUE", 1);
    store.SetInt("AcceptPrivacy", 1);
    store.SetInt("LastReward", 1);
    store.SetString(
        "LastRewardTime",
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(ahead.time_since_epoch()).count()));
    ASSERT_TRUE(store.Save());
}

inline std::filesystem::path GameBinary() {
    std::string binDir = Env("SM_BINARY_DIR");
    if (binDir.empty()) binDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    return std::filesystem::path(binDir) / "solemark";
}

// The assets of the source tree, for a binary run from the build folder.
inline void UseSourceAssets() {
    if (const std::string src = Env("SM_SOURCE_DIR"); !src.empty())
        setenv("SOLEMARK_ASSETS", (src + "/assets").c_str(), 1);
}

// Runs the game to its end (binary, with the environment settings env before it, "NAME=value
// ..."); its exit code, and its output in out.
inline int RunToEnd(const std::vector<std::string>& args, std::string& out, const std::filesystem::path& dir,
                    const std::filesystem::path& binary = GameBinary(), const std::string& env = "") {
    UseSourceAssets();
    std::string command = "env " + env + " '" + binary.string() + "'";
    for (const auto& a : args)
        command += " '" + a + "'";
    const auto outFile = dir / "out.txt";
    const int status = std::system((command + " > '" + outFile.string() + "' 2>&1").c_str());
    out = ReadAll(outFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game with these arguments until one of its output lines starts with killAt, then
// sends it signal (SIGKILL by default: killed at once). Returns the output up to and with that
// line; an empty result means the line never came within timeoutSeconds (the game is killed then
// too, or has ended by itself). The wait status of the game goes to status when given.
inline std::string RunUntilLine(const std::vector<std::string>& args, const std::string& killAt,
                                double timeoutSeconds = 300, int signal = SIGKILL, int* status = nullptr) {
    UseSourceAssets();
    const Child game = StartChild(GameBinary().string(), args);
    if (game.pid < 0) return {};
    const pid_t child = game.pid;
    std::string out;
    bool seen = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    std::size_t lineStart = 0;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        pollfd p{game.output, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(game.output, buf, sizeof buf);
        if (n <= 0) break; // the game has ended
        out.append(buf, static_cast<std::size_t>(n));
        for (std::size_t nl; !seen && (nl = out.find('\n', lineStart)) != std::string::npos;
             lineStart = nl + 1)
            if (out.compare(lineStart, killAt.size(), killAt) == 0) {
                kill(child, signal);
                out.resize(nl + 1);
                seen = true;
            }
    }
    if (!seen) kill(child, SIGKILL);
    // A game that quits on the signal still writes as it goes: the pipe is read to its end so
    // that it never blocks on a full pipe.
    for (char buf[4096]; read(game.output, buf, sizeof buf) > 0;) {
    }
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    if (status) *status = waitStatus;
    close(game.output);
    return seen ? out : std::string{};
}

} // namespace smtest
