/*
 * Runs the game in an SDL window: Init opens the window and its GL context, PollEvents turns SDL
 * events into world input and pause or quit calls, and Present swaps the buffers and waits for the
 * next frame's time. Mouse and touch positions are both converted to drawable pixels with y
 * pointing up. Pausing goes through one flag, so that overlapping window events reach the world
 * once. Init must succeed before events are handled, since converting mouse positions needs the
 * window.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

const char* kNoDisplay = "no display: use --headless or set DISPLAY";

// SDL would otherwise probe display drivers (and, as root, may even take over a console).
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable that is set but empty counts as unset.
    const auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

// SDL numbers the buttons left, middle, right, while the input state wants left 0, right 1, middle
// 2. Other buttons give -1, which HandleEvent drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// "Escape", "Space", "Left", "A" become "escape", "space", "left", "a".
KeyName KeyNameOf(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The cast to unsigned char matters: key names are UTF-8, and tolower is undefined for the
    // negative values that plain char can give such bytes.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

SdlBackend::~SdlBackend() {
    // The context goes before its window, and the subsystems go last. Each step is guarded, so
    // this also cleans up after an Init that stopped halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Init(const AppOptions& options, std::string& error) {
    if (!DisplayAvailable()) {
        error = kNoDisplay;
        return false;
    }
    // Touches arrive as touches and the mouse as the mouse; the input state decides how the
    // mouse also drives touch 0, so SDL must not synthesise either from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Hints are set before the video subsystem starts, so they hold from the first event.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = kNoDisplay;
        return false;
    }
    ownsSdl_ = true;
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const int w = options.windowWidth > 0 ? options.windowWidth : 540;
    const int h = options.windowHeight > 0 ? options.windowHeight : 960;
    window_ = SDL_CreateWindow("Solemark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("SDL: cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("SDL: no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    glViewport(0, 0, DrawableWidth(), DrawableHeight());
    return true;
}

int SdlBackend::DrawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlBackend::DrawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Scales from window units to drawable pixels, which differ on a high-DPI screen, and flips y. In
// a 540 by 960 window with a 1080 by 1920 drawable, the point (10, 0) becomes (20, 1918): 959 - 0
// is the top row, times 2. A window size of zero falls back to a scale of 1.
Vec2 SdlBackend::WindowToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(DrawableHeight()) / static_cast<float>(wh) : 1.f;
    return {x * sx, (static_cast<float>(wh) - 1.f - y) * sy};
}

// Maps SDL's arbitrary finger ids to small slot numbers that stay fixed while the finger is down.
// Only a finger going down may allocate; moves and releases of an unknown finger get -1 and are
// ignored.
int SdlBackend::FingerSlot(std::int64_t fingerId, bool allocate) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free id, so the first finger down is touch 0 as on a phone.
    int slot = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number: with slots 0 and 2 taken, the next
    // finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second == slot; }))
        ++slot;
    fingers_[fingerId] = slot;
    return slot;
}

void SdlBackend::SetPaused(World& world, bool paused) {
    // Minimising can bring both a minimised and a focus-lost event; only the first one pauses the
    // world.
    if (paused == paused_) return;
    paused_ = paused;
    world.ApplicationPause(paused);
}

void SdlBackend::HandleEvent(const SDL_Event& e, World& world) {
    InputState& input = world.input();
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse events that SDL made from touches are skipped, since the finger events already
        // report them.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = MouseButtonIndex(e.button.button);
        if (b < 0) break;
        InputEvent ev;
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        ev.position = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        ev.button = b;
        input.Queue(ev);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        InputEvent ev;
        ev.kind = InputEvent::Kind::MouseMove;
        ev.position = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        input.Queue(ev);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a press may take a new slot here.
        const int slot = FingerSlot(static_cast<std::int64_t>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        InputEvent ev;
        ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                  : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                           : InputEvent::Kind::TouchMove;
        // SDL gives touch positions normalised to the window, top left origin.
        ev.position = {e.tfinger.x * static_cast<float>(DrawableWidth()),
                       (1.f - e.tfinger.y) * static_cast<float>(DrawableHeight())};
        ev.fingerId = slot;
        input.Queue(ev);
        // Erased after the event is queued, as the release still needs its slot; the number is
        // then free for the next finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<std::int64_t>(e.tfinger.fingerId));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key gives one KeyDown and one KeyUp.
        if (e.key.repeat) break;
        InputEvent ev;
        ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        ev.key = KeyNameOf(e.key.keysym.sym);
        input.Queue(ev);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            SetPaused(world, true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(world, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Restoring only clears the minimised flag; resuming waits until the window gains
            // focus.
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            minimized_ = false;
            SetPaused(world, false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Quit(world);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(world, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(world, false);
        break;
    case SDL_QUIT:
        Quit(world);
        break;
    default:
        break;
    }
}

// Closing the window quits like the phone's back-out: OnApplicationQuit, then the loop ends.
void SdlBackend::Quit(World& world) {
    world.ApplicationQuit();
    world.RequestQuit();
}

void SdlBackend::PollEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e, world);
    // The size is reported on each poll, after the events are drained, so a resize needs no event
    // case of its own.
    world.input().SetScreenSize(DrawableWidth(), DrawableHeight());
}

void SdlBackend::Present(World& world) {
    if (!window_) return;
    const int interval = world.clock().vSyncCount > 0 ? 1 : 0;
    // swapInterval_ starts at -1, which matches neither 0 nor 1, so the first frame sets the
    // interval; later ones do so only on a change.
    if (interval != swapInterval_) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    SDL_GL_SwapWindow(window_);

    // With vertical sync the display paces the frames, as on the big engines; otherwise the
    // target frame rate does (none: as fast as possible, but never spin while minimised).
    const int fps = world.clock().targetFrameRate;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    if (interval > 0 || fps <= 0) {
        if (minimized_) SDL_Delay(16);
        // Zero marks the schedule as unset, so pacing by target rate starts from the current time
        // when it is next used.
        nextFrameCounter_ = 0;
        return;
    }
    // The frame length in counter ticks: at 1,000,000,000 ticks a second and 60 frames,
    // 16,666,666.
    const std::uint64_t period = freq / static_cast<std::uint64_t>(fps);
    // A frame late by up to one period keeps the old schedule, so the next wait is shorter and the
    // average rate holds. A frame later than that moves the schedule to now.
    std::uint64_t now = SDL_GetPerformanceCounter();
    // After a long stall start afresh instead of rushing frames to catch up.
    if (nextFrameCounter_ == 0 || now > nextFrameCounter_ + period) nextFrameCounter_ = now;
    while (now < nextFrameCounter_) {
        const std::uint64_t ms = (nextFrameCounter_ - now) * 1000 / freq;
        // Sleeps one millisecond less than remains, because SDL_Delay may overshoot: with 10.5 ms
        // left, ms is 10 and it sleeps 9. In the last two milliseconds the loop only yields and
        // checks the counter again.
        SDL_Delay(ms > 1 ? static_cast<Uint32>(ms - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
    // Advances from the planned time and not from now, so small oversleeps do not add up.
    nextFrameCounter_ += period;
}

bool SdlBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!context_) return false;
    width = DrawableWidth();
    height = DrawableHeight();
    // A window without a drawable area has no pixels to read.
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // Framebuffer 0 is the window's own; the renderer may have left another one bound, which is
    // restored after the read.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Alpha is forced opaque, since what the frame left there does not show on screen.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

// The device is returned unopened; its Open starts SDL's audio subsystem separately from the video
// started in Init.
std::unique_ptr<AudioDevice> SdlBackend::MakeAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

} // namespace engine
