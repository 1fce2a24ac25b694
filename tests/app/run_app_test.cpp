// A platform that owns the frame loop (a browser's animation frames) is handed the frames, and
// hears of every save so that it can write the data folder back to its lasting storage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

using namespace engine;

struct Counts {
    int polls = 0;
    int loopFrames = 0;
    int savedAtLoopEnd = -1;
    int saved = 0;
    bool initFails = false;
    bool servicesFail = false;
    // The store the game's settings went to when the last backend was destroyed.
    const SettingsStore* storeAtBackendEnd = nullptr;
};

class LoopOwningBackend : public Backend {
public:
    explicit LoopOwningBackend(Counts& c) : c_(c) {}
    ~LoopOwningBackend() override { c_.storeAtBackendEnd = &PlayerPrefs::store(); }
    bool Init(const AppOptions&, std::string&) override { return !c_.initFails; }
    void PollEvents(World&) override { ++c_.polls; }
    void Present(World&) override {}
    bool HasGraphics() const override { return false; }
    int DrawableWidth() const override { return 0; }
    int DrawableHeight() const override { return 0; }
    bool ReadFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool FixedClock() const override { return true; }
    void RunFrames(const std::function<bool()>& frame) override {
        const std::function<bool()> kept = frame; // called later, as from the browser
        while (kept())
            ++c_.loopFrames;
        c_.savedAtLoopEnd = c_.saved;
    }
    void DataSaved() override { ++c_.saved; }

private:
    Counts& c_;
};

// A run of 5 headless frames in the test's data folder, through the backend above.
class RunAppTest : public TestWorld {
protected:
    RunAppTest() {
        options.headless = true;
        options.frames = 5;
        options.dataDir = (dataDir() / "data").string();
        hooks.identity = {.dataFolderName = "game"};
        const auto make = [this] { return std::make_unique<LoopOwningBackend>(counts); };
        hooks.backends = {.offscreen = make, .withoutGraphics = make, .window = make};
        hooks.installRenderer = [](World&) {};
    }
    Counts counts;
    AppOptions options;
    AppHooks hooks;
};

TEST_F(RunAppTest, ALoopOwningBackendRunsTheFramesAndHearsEverySave) {
    hooks.afterStart = [](World&, const AppOptions&) {
        PlayerPrefs::SetInt("Coins", 3);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("Coins", 4); // saved when the run quits
    };

    EXPECT_EQ(RunApp(options, hooks), 0);
    EXPECT_EQ(counts.loopFrames, 5);
    EXPECT_EQ(counts.polls, 5);
    EXPECT_EQ(counts.savedAtLoopEnd, 1) << "the game's own save";
    // The save at quit, and the checkpoints that fold the WAL into the main file on the way out
    // (each changes the files, so the platform hears of each).
    EXPECT_GE(counts.saved, 3) << "the save at quit and its checkpoint";
}

TEST_F(RunAppTest, TheGameServicesAreInstalledInTheDataFolderBeforeTheBackendAndMayEndTheRun) {
    std::string servicesFolder;
    hooks.installServices = [&](World&, const AppOptions&, const std::string& folder, std::string& error) {
        servicesFolder = folder;
        EXPECT_EQ(counts.polls, 0) << "before the backend runs";
        error = "ads: no such file";
        return false;
    };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunApp(options, hooks), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "solemark: ads: no such file\n");
    EXPECT_EQ(servicesFolder, options.dataDir);
    EXPECT_EQ(counts.loopFrames, 0);
}

// Every way a start can fail once the store is open: the game's settings are back on the built-in
// store before the run's backend and world are torn down, and nothing of the run is left in them.
TEST_F(RunAppTest, AStartThatFailsAfterTheStoreOpensLeavesTheSettingsOnTheBuiltInStore) {
    struct Case {
        const char* name;
        void (*fail)(AppOptions&, AppHooks&, Counts&);
        bool backendMade;
    };
    const Case cases[] = {
        {"the game's services", [](AppOptions&, AppHooks&, Counts& c) { c.servicesFail = true; }, false},
        {"the window",
         [](AppOptions& o, AppHooks&, Counts& c) {
             o.headless = false;
             c.initFails = true;
         },
         true},
        {"off-screen rendering for a screenshot",
         [](AppOptions& o, AppHooks&, Counts& c) {
             o.screenshots.push_back(
                 {(std::filesystem::path(o.dataDir).parent_path() / "shot.png").string(), 2});
             c.initFails = true;
         },
         true},
        {"the scenes",
         [](AppOptions&, AppHooks& h, Counts&) {
             h.registerScenes = [](World&, const AppOptions&, std::string& error) {
                 error = "no such scene";
                 return -1;
             };
         },
         true},
    };
    const SettingsStore* builtIn = &PlayerPrefs::store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppOptions o = options;
        AppHooks h = hooks;
        counts = {};
        const SettingsStore* runStore = nullptr;
        h.installServices = [&](World&, const AppOptions&, const std::string&, std::string& error) {
            runStore = &PlayerPrefs::store();
            PlayerPrefs::SetInt("Coins", 7);
            error = "ads: no such file";
            return !counts.servicesFail;
        };
        c.fail(o, h, counts);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunApp(o, h), 2);
        EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("solemark: ", 0), 0u);
        EXPECT_NE(runStore, builtIn) << "the run's own store was current";
        EXPECT_EQ(&PlayerPrefs::store(), builtIn);
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins")) << "the run's values went with its store";
        if (c.backendMade) {
            EXPECT_EQ(counts.storeAtBackendEnd, builtIn) << "detached before the backend went";
        }
    }
}

} // namespace
} // namespace smtest
