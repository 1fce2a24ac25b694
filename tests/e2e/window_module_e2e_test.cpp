// The window backend is a module beside the program: headless runs never map SDL2, a window run
// finds the module next to the binary it was started from, and a missing or broken module is one
// line and exit code 2.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWindowModule = "solemark_sdl.so";

// SDL's off-screen video driver gives the window backend a real GL ES context without a display;
// the disk driver writes what the sound card would play to a file.
std::string OffscreenWindow(const fs::path& dir) {
    return "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
           (dir / "card.raw").string() + "'";
}

TEST(WindowModuleE2E, AHeadlessRunMapsNoSdl) {
    TempDir dir;
    std::string out;
    ASSERT_EQ(RunToEnd({"--headless", "--frames", "1", "--data-dir", (dir.path() / "data").string()}, out,
                       dir.path(), GameBinary(), "LD_DEBUG=libs"),
              0)
        << out;
    EXPECT_NE(out.find("calling init"), std::string::npos) << "the loader's trace is missing:\n" << out;
    EXPECT_EQ(out.find("libSDL2"), std::string::npos) << out;
}

TEST(WindowModuleE2E, AWindowRunDrawsAndSoundsThroughTheModule) {
    TempDir dir;
    const fs::path shot = dir.path() / "window.png";
    // SDL unloads Mesa's driver when the window goes at quit, and the driver's start-up
    // allocations then look leaked from a module that is no longer there (the SDL backend's own
    // tests hold the driver for the process instead); under the leak checker this one run
    // leaves leaks out.
    const std::string noLeakCheck = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" ";
    std::string out;
    ASSERT_EQ(RunToEnd({"--frames", "3", "--data-dir", (dir.path() / "data").string(), "--screenshot",
                        shot.string() + "@2"},
                       out, dir.path(), GameBinary(), noLeakCheck + OffscreenWindow(dir.path())),
              0)
        << out;
    EXPECT_TRUE(fs::exists(shot)) << out;
    EXPECT_EQ(out.find("Audio:"), std::string::npos) << out;
    EXPECT_GT(fs::file_size(dir.path() / "card.raw"), 0u) << "nothing reached the sound card";
}

// What lies beside a copy of the program where its window module should be.
enum class Beside { Nothing, Text, AnotherLibrary };

struct BrokenModule {
    const char* name;
    Beside beside;
    const char* why; // what the loader says about it
};

// ctest names a case by its printed value: the name, not the bytes of its pointers.
std::ostream& operator<<(std::ostream& os, const BrokenModule& c) { return os << c.name; }

class BrokenWindowModule : public ::testing::TestWithParam<BrokenModule> {};

TEST_P(BrokenWindowModule, SaysSoInOneLineAndExits2) {
    const BrokenModule& c = GetParam();
    TempDir dir;
    const fs::path program = dir.path() / "solemark";
    fs::copy_file(GameBinary(), program);
    const fs::path module = dir.path() / kWindowModule;
    if (c.beside == Beside::Text) std::ofstream(module) << "not a shared object\n";
    if (c.beside == Beside::AnotherLibrary) {
        // A real shared library that makes no backend: SQLite's, which this test links.
        Dl_info sqlite{};
        ASSERT_NE(dladdr(reinterpret_cast<void*>(&sqlite3_libversion), &sqlite), 0);
        fs::copy_file(sqlite.dli_fname, module);
    }
    std::string out;
    EXPECT_EQ(RunToEnd({"--frames", "1", "--data-dir", (dir.path() / "data").string()}, out, dir.path(),
                       program, OffscreenWindow(dir.path())),
              2)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind("solemark: cannot load a backend module: " + module.string() + ": " + c.why, 0), 0u)
        << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenWindowModule,
                         ::testing::Values(BrokenModule{"Missing", Beside::Nothing,
                                                        "cannot open shared object file"},
                                           BrokenModule{"NotAModule", Beside::Text, "file too short"},
                                           BrokenModule{"NoBackendInIt", Beside::AnotherLibrary,
                                                        "undefined symbol: SolemarkMakeBackend"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace smtest
