/*
 * Gives each test a fresh World over reset process-wide state, and a folder that lasts as long as
 * the fixture. Input is queued on the World and frames are then stepped by hand, while log queries
 * search the process-wide capture that the reset starts.
 */
#include "support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/base/WorkerPriority.h"
#include "platform/log/Random.h"
#include "platform/settings/PlayerPrefs.h"

namespace smtest {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = base / ("solemark-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // An existing name makes this return false, so a clash draws a new name and never adopts a
        // folder that the destructor would delete.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    ADD_FAILURE() << "could not create a temporary folder";
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

namespace {
std::vector<void (*)()>& Resets() {
    // Built on first use, so static constructors in other source files can register before main.
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void AddProcessReset(void (*reset)()) { Resets().push_back(reset); }

void ResetProcessState() {
    Log::SetStderr(std::getenv("SM_TEST_LOG") != nullptr);
    Log::StartCapture();
    Random::Seed(1);
    // Goes before DeleteAll, so the built-in store is emptied and not one a test installed.
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::DeleteAll();
    // Tests poll for shoes made ahead on workers while other test programs fill every core.
    SetWorkerPriorityLowering(false);
    for (void (*reset)() : Resets())
        reset();
}

TestWorld::TestWorld() {
    ResetProcessState();
    world_ = std::make_unique<World>();
}

TestWorld::~TestWorld() {
    // Destroyed by hand because members outlive the destructor body, and teardown lines would
    // otherwise come after the capture stops.
    world_.reset();
    Log::StopCapture();
    Log::SetStderr(true);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        world_->Frame(dt);
}

void TestWorld::StepSeconds(float seconds, float dt) {
    const double end = world_->clock().time + seconds;
    // The small margin stops rounding just below the end from costing an extra frame.
    while (world_->clock().time + 1e-9 < end)
        world_->Frame(dt);
}

bool TestWorld::Logged(const std::string& line) const {
    const auto& l = Log::Captured();
    return std::find(l.begin(), l.end(), line) != l.end();
}

std::vector<std::string> TestWorld::LogLinesWith(const std::string& fragment) const {
    std::vector<std::string> out;
    for (const auto& l : Log::Captured())
        if (l.find(fragment) != std::string::npos) out.push_back(l);
    return out;
}

void TestWorld::Touch(InputEvent::Kind k, int finger, Vec2 p) {
    InputEvent e;
    e.kind = k;
    e.fingerId = finger;
    e.position = p;
    world_->input().Queue(e);
}

} // namespace smtest
