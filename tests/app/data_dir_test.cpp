// The data folder carries the name main gives the engine, under the XDG rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/app/DataFolderLock.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

using namespace engine;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied before the change, because the pointer from getenv may not survive a
    // setenv. A null value clears the variable, while an empty string sets it to empty; the cases
    // below test both.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the object, as a literal does.
    const char* name_;
    // Empty means the variable did not exist, so it is unset again instead of being left as an
    // empty string.
    std::optional<std::string> old_;
};

TEST(DataDir, NamedByTheGameUnderTheXdgRules) {
    const AppIdentity identity{.dataFolderName = "paintgame"};
    const struct {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/given", "/xdg", "/home/p", "/given"},
        {"", "/xdg", "/home/p", "/xdg/paintgame"},
        {"", "", "/home/p", "/home/p/.local/share/paintgame"},
        {"", nullptr, "/home/p", "/home/p/.local/share/paintgame"},
        {"", nullptr, nullptr, "paintgame-data"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        AppOptions options;
        options.dataDir = c.dataDir;
        EXPECT_EQ(ResolveDataDir(options, identity), c.expected) << c.expected;
    }
}

// One copy per folder, whatever is done to its lock file: a folder in its place, the file deleted
// while the game runs, or a link that would make the game create a file elsewhere.
TEST(DataFolderLockTest, NothingDoneToTheLockFileLetsASecondCopyIn) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        void (*before)(const fs::path& folder, const fs::path& outside);
        void (*during)(const fs::path& folder);
    } cases[] = {
        {"a plain folder", [](const fs::path&, const fs::path&) {}, [](const fs::path&) {}},
        {"a folder named .lock",
         [](const fs::path& f, const fs::path&) { fs::create_directories(f / ".lock"); },
         [](const fs::path&) {}},
        {"the lock file deleted", [](const fs::path&, const fs::path&) {},
         [](const fs::path& f) { fs::remove(f / ".lock"); }},
        {"a link to a file elsewhere",
         [](const fs::path& f, const fs::path& o) {
             fs::create_symlink(o / "made-by-the-game", f / ".lock");
         },
         [](const fs::path&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path folder = dir.path() / "data", outside = dir.path() / "outside";
        fs::create_directories(folder);
        fs::create_directories(outside);
        c.before(folder, outside);
        auto first = std::make_unique<DataFolderLock>();
        std::string error;
        ASSERT_TRUE(first->Acquire(folder.string(), error)) << error;
        c.during(folder);
        DataFolderLock second;
        EXPECT_FALSE(second.Acquire(folder.string(), error));
        EXPECT_EQ(error, "another copy of the game is using the data folder " + folder.string());
        EXPECT_FALSE(fs::exists(outside / "made-by-the-game"));
        // Once the first copy has gone, the next one starts.
        first.reset();
        DataFolderLock third;
        EXPECT_TRUE(third.Acquire(folder.string(), error)) << error;
    }
}

} // namespace
} // namespace smtest
