// The test world: a fresh World with the headless clock, a temporary data folder, captured
// log lines, and helpers to step frames and inject pointer and touch input. Every fixture
// starts from it, so every test starts from the same process-wide state (ResetProcessState).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace smtest {
using namespace engine;

// A unique temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Process-wide state one test could leave to the next: the log capture, the seed of the random
// numbers, the saved-settings facade (back to its built-in store, emptied) and, in the programs
// that link the game, the game's statics and caches (tests/support/GameState.cpp). The test
// world resets all of it before each test, so a test passes alone and in any order.
void ResetProcessState();
// Adds a reset to ResetProcessState: a support file that links more process-wide state (the
// game's) registers how to put it back.
void AddProcessReset(void (*reset)());

class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    ~TestWorld() override;

    World& world() { return *world_; }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

    // Runs n frames of dt seconds each (default: the headless 1/60 s).
    void Step(int frames = 1, float dt = 1.f / 60.f);
    // Runs frames until t seconds of game time have passed.
    void StepSeconds(float seconds, float dt = 1.f / 60.f);

    // The primary pointer, queued for the next frame (screen pixels, origin bottom left).
    void PointerDown(Vec2 p) { world_->input().PointerDown(p); }
    void PointerMove(Vec2 p) { world_->input().PointerMove(p); }
    void PointerUp(Vec2 p) { world_->input().PointerUp(p); }
    void TouchDown(int finger, Vec2 p) { Touch(InputEvent::Kind::TouchDown, finger, p); }
    void TouchMove(int finger, Vec2 p) { Touch(InputEvent::Kind::TouchMove, finger, p); }
    void TouchUp(int finger, Vec2 p) { Touch(InputEvent::Kind::TouchUp, finger, p); }

    const std::vector<std::string>& LogLines() const { return Log::Captured(); }
    bool Logged(const std::string& line) const;
    // Lines that contain the fragment, in order.
    std::vector<std::string> LogLinesWith(const std::string& fragment) const;

private:
    void Touch(InputEvent::Kind k, int finger, Vec2 p);
    TempDir dir_;
    std::unique_ptr<World> world_;
};

} // namespace smtest
