// The desktop backend: refusing to start without a display, and turning SDL's events into the
// world's input and lifecycle calls. SDL's "offscreen" video driver gives a real GL ES context
// and event queue without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/MonoBehaviour.h"
#include "support/MachineSkip.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Sets (or, with no value, removes) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct LifecycleRecorder : MonoBehaviour {
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

// SDL unloads its GL driver when the last GL window goes, and the driver's own start-up
// allocations then look leaked from a module that is no longer there. Holding SDL's video and
// GL library for the whole test process keeps the driver loaded, as it is in a real run.
bool HoldOffscreenVideo() {
    static const bool held = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        unsetenv("SDL_VIDEODRIVER");
        return ok;
    }();
    return held;
}

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

class SdlBackendTest : public smtest::TestWorld {};

TEST_F(SdlBackendTest, WithoutADisplayInitSaysSo) {
    EnvVar display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt),
        driver("SDL_VIDEODRIVER", std::nullopt);
    SdlBackend backend;
    std::string error;
    EXPECT_FALSE(backend.Init(AppOptions{}, error));
    EXPECT_EQ(error, "no display: use --headless or set DISPLAY");
    EXPECT_FALSE(backend.HasGraphics());
}

TEST_F(SdlBackendTest, EventsBecomeInputAndLifecycleCalls) {
    if (!HoldOffscreenVideo()) SM_SKIP_UNLESS_CI("no offscreen SDL video: " << SDL_GetError());
    EnvVar driver("SDL_VIDEODRIVER", std::string("offscreen"));
    SdlBackend backend;
    std::string error;
    if (!backend.Init(AppOptions{}, error)) SM_SKIP_UNLESS_CI("no offscreen SDL video: " << error);
    ASSERT_TRUE(backend.HasGraphics());
    EXPECT_EQ(backend.DrawableWidth(), 540);
    EXPECT_EQ(backend.DrawableHeight(), 960);
    auto* recorder = GameObject::Create("recorder")->AddComponent<LifecycleRecorder>();

    // The bottom row of the window is pixel row 0.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 950;
    Push(down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    backend.PollEvents(world());
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{10, 9, 0}));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_EQ(Screen::width(), 540);

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    backend.PollEvents(world());
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Touch positions come normalised to the window; they leave in pixels.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 777;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    backend.PollEvents(world());
    Step();
    ASSERT_GE(Input::touchCount(), 1);
    bool found = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch t = Input::GetTouch(i);
        if (t.position == Vec2{270, 720} && t.phase == TouchPhase::Began) found = true;
    }
    EXPECT_TRUE(found);

    // Focus lost and minimised pause once; coming back resumes once; closing quits.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    backend.PollEvents(world());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    backend.PollEvents(world());
    EXPECT_FALSE(world().QuitRequested());
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    backend.PollEvents(world());
    EXPECT_TRUE(world().QuitRequested());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(SdlBackendTest, RendersIntoTheWindow) {
    if (!HoldOffscreenVideo()) SM_SKIP_UNLESS_CI("no offscreen SDL video: " << SDL_GetError());
    EnvVar driver("SDL_VIDEODRIVER", std::string("offscreen"));
    SdlBackend backend;
    std::string error;
    AppOptions options;
    options.windowWidth = 60;
    options.windowHeight = 100;
    if (!backend.Init(options, error)) SM_SKIP_UNLESS_CI("no offscreen SDL video: " << error);
    InstallRenderer(world());
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    cam->SetBackgroundColor({1, 0.5f, 0, 1});
    backend.PollEvents(world());
    Step();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(backend.ReadFrame(rgba, w, h));
    ASSERT_EQ(w, 60);
    ASSERT_EQ(h, 100);
    const std::size_t centre = (static_cast<std::size_t>(50) * 60 + 30) * 4;
    EXPECT_EQ(rgba[centre], 255);
    EXPECT_NEAR(rgba[centre + 1], 128, 1);
    EXPECT_EQ(rgba[centre + 2], 0);
    backend.Present(world());
}

} // namespace
