// The data folder carries the name main gives the engine, under the XDG rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/App.h"

namespace smtest {
namespace {

using namespace engine;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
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
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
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

} // namespace
} // namespace smtest
