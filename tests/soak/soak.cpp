// soak: long runs of the real game that fail on the first broken promise to the player.
//
//   soak levels N   autoplay N levels on one data folder: no sanitizer report, the quit on
//                   SIGTERM saves and exits 0, memory flat after the first 100 levels
//   soak kill N     SIGKILL over N runs on one data folder, at random moments and within 50 ms of
//                   the lines of a finish, a reward, a purchase and a claim; every fifth run starts
//                   on a new day with a gift of coins, so claims and purchases come often. The
//                   files stay as each kill left them (the checks read a copy), so every start is
//                   the game's own recovery: the store opens, integrity_check is ok, no start
//                   finds it damaged, the level number never goes back, coins are never negative
//                   and never fall without a category bought, and a daily claim is never saved
//                   without what it pays
//   soak fuzz N     N random input scripts (presses, drags and releases inside and outside the
//                   window, taps on every element name of the scene and on made-up ones, keys):
//                   every run ends with exit 0 and no sanitizer report. A sanitizer that fails
//                   in itself (LeakSanitizer's tracer crashing at exit on a loaded machine) is not
//                   a report about the game: the script runs again with leak checks off, and
//                   the figures say how often that happened
//
// Options: --seed S (first seed, default 1), --jobs J (fuzz runs at once, default 1). The game
// binary is the solemark beside this program. Prints its figures; exit 1 on a failure, 2 on bad
// arguments.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScene.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "solemark"; }

// LeakSanitizer stops the process's threads with a tracer at exit; on a loaded machine the tracer
// itself may crash. That is the sanitizer failing, not a report about the game.
bool SanitizerFault(const std::string& text) {
    return text.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
           text.find("ERROR: LeakSanitizer: detected memory leaks") == std::string::npos &&
           text.find("ERROR: AddressSanitizer") == std::string::npos &&
           text.find("runtime error:") == std::string::npos;
}

bool SanitizerReport(const std::string& text) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "UndefinedBehaviorSanitizer", "Segmentation fault"})
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

// The game as a child process whose output is read line by line.
class Game {
public:
    explicit Game(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        const smtest::Child child = smtest::StartChild(GameBinary().string(), args, env);
        pid_ = child.pid;
        out_ = child.output;
    }
    ~Game() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) close(out_);
    }
    pid_t pid() const { return pid_; }
    const std::string& output() const { return text_; }

    // Reads until onLine returns true or the game ends or the deadline passes; false unless
    // onLine asked to stop.
    bool ReadUntil(const std::function<bool(const std::string&)>& onLine, Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[8192];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return false;
            text_.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = text_.find('\n', lineStart_)) != std::string::npos;) {
                const std::string line = text_.substr(lineStart_, nl - lineStart_);
                lineStart_ = nl + 1;
                if (onLine(line)) return true;
            }
        }
        return false;
    }
    // Reads everything left, then waits; the wait status.
    int Wait() {
        for (char buf[8192]; out_ >= 0;) {
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            text_.append(buf, static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
    std::size_t lineStart_ = 0;
    bool waited_ = false;
};

long RssKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

int Fail(const std::string& line) {
    std::printf("soak: FAILED: %s\n", line.c_str());
    return 1;
}

std::string Describe(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// A quarantine this small keeps the sanitizer's own memory from hiding the game's.
void SmallSanitizerQuarantine() {
    std::string options = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "quarantine_size_mb=8").c_str(), 1);
}

fs::path FreshFolder(const std::string& what) {
    std::string pattern = (fs::temp_directory_path() / ("sm-soak-" + what + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// ---- levels --------------------------------------------------------------------------------

int SoakLevels(int n, unsigned seed) {
    SmallSanitizerQuarantine();
    const fs::path data = FreshFolder("levels");
    // Each kind of shoe is made the first time a level needs it and kept: memory climbs until
    // every kind has come up (about 60 levels) and is flat from then on.
    const int warm = std::min(100, n);
    const auto start = Clock::now();
    Game game({"--headless", "--autoplay", "--seed", std::to_string(seed), "--fixed-dt", "0.1", "--data-dir",
               data.string()});
    long warmRss = -1, endRss = -1;
    int finished = 0;
    const bool reached = game.ReadUntil(
        [&](const std::string& line) {
            if (line.rfind("Level Finished: ", 0) != 0) return false;
            ++finished;
            if (finished == warm) warmRss = RssKiB(game.pid());
            if (finished < n) return false;
            endRss = RssKiB(game.pid());
            return true;
        },
        start + std::chrono::hours(6));
    kill(game.pid(), SIGTERM);
    const int status = game.Wait();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fs::remove_all(data);
    std::printf(
        "soak levels: %d levels in %.1f s (%.2f s a level); RSS %ld MiB after %d levels, %ld MiB after %d\n",
        finished, seconds, seconds / std::max(1, finished), warmRss / 1024, warm, endRss / 1024, finished);
    if (SanitizerReport(game.output())) return Fail("sanitizer report:\n" + game.output().substr(0, 4000));
    if (!reached)
        return Fail("only " + std::to_string(finished) + " of " + std::to_string(n) + " levels finished");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Fail("SIGTERM ended the game with " + Describe(status));
    // Flat: what the sanitizer and the allocator keep may wobble, a leak per level may not.
    if (n > warm && endRss > warmRss + warmRss / 10 + 24 * 1024)
        return Fail("memory grew from " + std::to_string(warmRss / 1024) + " MiB to " +
                    std::to_string(endRss / 1024) + " MiB");
    std::printf("soak levels: ok\n");
    return 0;
}

// ---- kill ----------------------------------------------------------------------------------

struct Saved {
    bool ok = false;
    std::string problem;
    int level = 0;
    long long coins = 0;
    std::set<std::string> unlocked;
    std::string lastClaim; // when the daily reward was last claimed, as stored
};

// Reads the store at file from a copy of it and of its -wal, made in scratch: opening the real
// one would replay its WAL into it and delete it, and the game's next start would then never
// meet what the kill left.
Saved ReadStore(const fs::path& file, const fs::path& scratch) {
    Saved s;
    if (!fs::exists(file)) {
        s.ok = true;
        return s;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    const fs::path copy = scratch / file.filename();
    fs::copy_file(file, copy, ec);
    if (!ec && fs::exists(file.string() + "-wal"))
        fs::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
    if (ec) {
        s.problem = "the store cannot be copied: " + ec.message();
        return s;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        s.problem = "the store does not open: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return s;
    }
    auto query = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
        while (sqlite3_step(st) == SQLITE_ROW)
            row(st);
        return sqlite3_finalize(st) == SQLITE_OK;
    };
    std::string check;
    query("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        if (check.empty()) check = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    });
    if (check != "ok") {
        s.problem = "integrity_check says " + check;
        sqlite3_close(db);
        return s;
    }
    query("SELECT key, value FROM settings", [&](sqlite3_stmt* st) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (key == "LevelNumber") s.level = sqlite3_column_int(st, 1);
        if (key == "Coins") s.coins = sqlite3_column_int64(st, 1);
        if (key.rfind("Solemark_Cat_", 0) == 0 && sqlite3_column_int(st, 1) == 1) s.unlocked.insert(key);
        if (key == "LastRewardTime") {
            const unsigned char* t = sqlite3_column_text(st, 1);
            s.lastClaim = t ? reinterpret_cast<const char*>(t) : "";
        }
    });
    sqlite3_close(db);
    s.ok = true;
    return s;
}

// Every fifth run starts on a new day (the scheduler's debug offset, one day on) with a gift of
// coins: a claim is due and a category affordable. Only these runs have the store opened
// between kills; the gift is counted, so the coin checks stay exact.
constexpr int kGiftEvery = 5;
constexpr int kGiftCoins = 2500;

bool GiveANewDayAndCoins(const fs::path& store) {
    engine::SettingsStore s;
    if (!s.Open(store.string())) return false;
    long long debug = 0;
    if (const std::string t = s.GetString("DebugTime"); !t.empty()) debug = std::atoll(t.c_str());
    s.SetString("DebugTime", std::to_string(debug + 86400));
    s.SetInt("Coins", s.GetInt("Coins", 0) + kGiftCoins);
    const bool saved = s.Save();
    s.Close();
    return saved;
}

// The lines after which a kill comes within 50 ms: the moments a save must hold.
bool MomentLine(const std::string& line) {
    for (const char* mark : {"Level Finished: ", "Autoplay: reward paid", "Autoplay: bought",
                             "Autoplay: claims the daily reward", "Autoplay: collects the big prize"})
        if (line.rfind(mark, 0) == 0) return true;
    return false;
}

int SoakKill(int n, unsigned seed) {
    const fs::path data = FreshFolder("kill");
    const fs::path store = data / "settings.db";
    const fs::path scratch = data.string() + "-copy";
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMs(200, 3000), afterMs(0, 50);
    Saved before = ReadStore(store, scratch);
    int purchases = 0, claims = 0, finishedRuns = 0, atMoments = 0, gifts = 0;
    const auto start = Clock::now();
    for (int round = 1; round <= n; ++round) {
        const std::string at = "after kill " + std::to_string(round) + ": ";
        if (round % kGiftEvery == 0 && fs::exists(store)) {
            if (!GiveANewDayAndCoins(store)) return Fail(at + "the store could not take the gift");
            before = ReadStore(store, scratch);
            ++gifts;
        }
        Game game({"--headless", "--autoplay", "--seed", std::to_string(seed + static_cast<unsigned>(round)),
                   "--fixed-dt", "0.05", "--data-dir", data.string()});
        // Half the runs are killed at a random moment, half just after a moment that saves.
        const bool atMoment = round % 2 == 0;
        const bool seen =
            game.ReadUntil([&](const std::string& line) { return atMoment && MomentLine(line); },
                           Clock::now() + std::chrono::milliseconds(atMoment ? 8000 : lifeMs(rng)));
        if (seen) {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs(rng)));
            ++atMoments;
        }
        kill(game.pid(), SIGKILL);
        const int status = game.Wait();
        if (SanitizerReport(game.output()))
            return Fail("round " + std::to_string(round) + ": sanitizer report");
        if (WIFEXITED(status)) ++finishedRuns; // ended before the kill (a bad start shows below)
        if (game.output().find("damaged store moved aside") != std::string::npos ||
            game.output().find("does not belong to the store") != std::string::npos)
            return Fail("round " + std::to_string(round) + ": the game found its store damaged");
        const Saved after = ReadStore(store, scratch);
        if (!after.ok) return Fail(at + after.problem);
        if (after.level < before.level)
            return Fail(at + "LevelNumber went from " + std::to_string(before.level) + " to " +
                        std::to_string(after.level));
        if (after.coins < 0) return Fail(at + "Coins is " + std::to_string(after.coins));
        const bool bought = std::any_of(after.unlocked.begin(), after.unlocked.end(),
                                        [&](const std::string& k) { return !before.unlocked.count(k); });
        if (after.coins < before.coins && !bought)
            return Fail(at + "coins fell from " + std::to_string(before.coins) + " to " +
                        std::to_string(after.coins) + " with nothing bought");
        if (bought) ++purchases;
        // A claim of the daily reward is saved with what it pays: coins, or on the big day a shoe.
        if (after.lastClaim != before.lastClaim && !after.lastClaim.empty() && after.coins <= before.coins &&
            !bought)
            return Fail(at + "the daily reward was claimed (" + after.lastClaim + ") with nothing paid");
        if (after.lastClaim != before.lastClaim && !after.lastClaim.empty()) ++claims;
        before = after;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    fs::remove_all(data);
    fs::remove_all(scratch);
    std::printf(
        "soak kill: %d kills in %.1f s (%d within 50 ms of a saving moment); reached level %d with %lld "
        "coins, "
        "%zu categories owned; %d categories bought or given, %d daily claims, %d new days with a gift; %d "
        "runs ended by themselves\n",
        n, seconds, atMoments, before.level, before.coins, before.unlocked.size(), purchases, claims, gifts,
        finishedRuns);
    std::printf("soak kill: ok\n");
    return 0;
}

// ---- fuzz ----------------------------------------------------------------------------------

// Every named UI element of the game scene, as a script can tap them.
std::vector<std::string> ElementNames() {
    engine::Log::StartCapture(); // the scene's start-up lines are not the soak's
    std::set<std::string> names;
    {
        engine::World world;
        RegisterGameScenes(world);
        world.LoadSceneNow(0);
        for (const auto& go : world.AllObjects())
            // A script names an element in one word: names with a space or a # cannot be tapped.
            if (go && dynamic_cast<engine::RectTransform*>(go->transform()) &&
                go->name().find_first_of(" \t#") == std::string::npos && !go->name().empty())
                names.insert(go->name());
    }
    engine::Log::StopCapture();
    return {names.begin(), names.end()};
}

std::string RandomScript(std::mt19937& rng, const std::vector<std::string>& names, int frames) {
    std::uniform_int_distribution<int> frame(1, frames - 10), x(-80, 620), y(-80, 1040), kind(0, 99);
    std::vector<int> at(150);
    for (int& f : at)
        f = frame(rng);
    std::sort(at.begin(), at.end());
    std::ostringstream s;
    for (int f : at) {
        const int k = kind(rng);
        s << f << ' ';
        if (k < 30)
            s << "press " << x(rng) << ' ' << y(rng);
        else if (k < 55)
            s << "move " << x(rng) << ' ' << y(rng);
        else if (k < 75)
            s << "release" << (k % 2 ? " " + std::to_string(x(rng)) + " " + std::to_string(y(rng)) : "");
        else if (k < 95 && !names.empty())
            s << "tap " << names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(rng)];
        else if (k < 97)
            s << "tap NoSuchElement" << k;
        else
            s << "key " << (k == 97 ? "d" : k == 98 ? "escape" : "space");
        s << '\n';
    }
    return s.str();
}

int SoakFuzz(int n, unsigned seed, int jobs) {
    const std::vector<std::string> names = ElementNames();
    const fs::path work = FreshFolder("fuzz");
    constexpr int kFrames = 900;
    std::atomic<int> next{0}, steps{0}, sanitizerFaults{0};
    std::mutex failMutex;
    std::string failure;
    const auto start = Clock::now();
    auto worker = [&](int self) {
        for (int i; (i = next++) < n;) {
            {
                std::lock_guard lock(failMutex);
                if (!failure.empty()) return;
            }
            std::mt19937 rng(seed + static_cast<unsigned>(i));
            const fs::path script = work / ("script-" + std::to_string(i));
            const std::string text = RandomScript(rng, names, kFrames);
            std::ofstream(script) << text;
            steps += 150;
            // Each worker keeps its own data folder: progress carries from script to script.
            const std::vector<std::string> args{"--headless",
                                                "--seed",
                                                std::to_string(seed + static_cast<unsigned>(i)),
                                                "--frames",
                                                std::to_string(kFrames),
                                                "--data-dir",
                                                (work / ("data-" + std::to_string(self))).string(),
                                                "--script",
                                                script.string()};
            auto game = std::make_unique<Game>(args);
            int status = game->Wait();
            if (SanitizerFault(game->output())) {
                ++sanitizerFaults;
                const char* asan = std::getenv("ASAN_OPTIONS");
                game = std::make_unique<Game>(
                    args, std::vector<std::string>{"ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                                                   (asan && *asan ? ":" : "") + "detect_leaks=0"});
                status = game->Wait();
            }
            std::string problem;
            if (SanitizerReport(game->output()))
                problem = "sanitizer report";
            else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                problem = Describe(status);
            if (!problem.empty()) {
                std::lock_guard lock(failMutex);
                if (failure.empty())
                    failure =
                        "script " + script.string() + ": " + problem + "\n" + game->output().substr(0, 4000);
                return;
            }
            fs::remove(script);
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back(worker, j);
    for (auto& w : workers)
        w.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("soak fuzz: %d scripts (%d steps over %zu element names) in %.1f s; %d sanitizer faults "
                "(run again without leak checks)\n",
                std::min(n, next.load()), steps.load(), names.size(), seconds, sanitizerFaults.load());
    if (!failure.empty()) return Fail(failure); // the script is kept for a replay
    fs::remove_all(work);
    std::printf("soak fuzz: ok\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: soak levels|kill|fuzz N [--seed S] [--jobs J]";
    if (argc < 3) {
        std::fprintf(stderr, "%s\n", usage.c_str());
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    unsigned seed = 1;
    int jobs = 1;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (opt == "--jobs")
            jobs = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "soak: unknown option %s\n%s\n", opt.c_str(), usage.c_str());
            return 2;
        }
    }
    if (n < 1 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "%s\n", usage.c_str());
        return 2;
    }
    if (!std::filesystem::exists(GameBinary())) {
        std::fprintf(stderr, "soak: no game binary at %s\n", GameBinary().c_str());
        return 2;
    }
    if (mode == "levels") return SoakLevels(n, seed);
    if (mode == "kill") return SoakKill(n, seed);
    if (mode == "fuzz") return SoakFuzz(n, seed, jobs);
    std::fprintf(stderr, "soak: unknown mode %s\n%s\n", mode.c_str(), usage.c_str());
    return 2;
}
