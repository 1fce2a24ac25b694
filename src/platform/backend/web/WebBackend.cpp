#include "platform/backend/web/WebBackend.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/backend/web/WebAudioDevice.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kCannotSave = "Progress cannot be saved on this device";

// clang-format off
// The page's state is kept by shell.html and pre.js on Module; these read and drive it.
EM_JS(int, sm_web_storage, (), { return Module.smStorage === "idb" ? 0 : Module.smStorage === "readonly" ? 1 : 2; });
EM_JS(void, sm_web_persist, (), { Module.smPersist(); });
EM_JS(void, sm_web_message, (const char* text), { Module.smMessage(UTF8ToString(text)); });
EM_JS(void, sm_web_note, (const char* key, const char* text, int seconds), {
    Module.smNote(UTF8ToString(key), UTF8ToString(text), seconds);
});
EM_JS(void, sm_web_storage_problem, (char* out, int size), {
    stringToUTF8(Module.smStorageProblem || "no reason given", out, size);
});
EM_JS(void, sm_web_frame_done, (double ms), { Module.smFrameDone(ms); });
// A test holds the game still at a frame (Module.smFrameLimit) to compare pictures.
EM_JS(int, sm_web_frame_held, (), { return Module.smFrameLimit >= 0 && Module.smFrames >= Module.smFrameLimit ? 1 : 0; });
EM_JS(int, sm_web_sideways, (), { return Module.smSideways ? 1 : 0; });
// The page's safe-area insets in canvas pixels, as top, bottom, left, right.
EM_JS(void, sm_web_safe_area, (int* out), {
    var a = Module.smSafeArea ? Module.smSafeArea() : { top: 0, bottom: 0, left: 0, right: 0 };
    HEAP32[(out >> 2) + 0] = a.top;
    HEAP32[(out >> 2) + 1] = a.bottom;
    HEAP32[(out >> 2) + 2] = a.left;
    HEAP32[(out >> 2) + 3] = a.right;
});
EM_JS(int, sm_web_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
EM_JS(void, sm_web_vibrate, (int pattern), {
    navigator.vibrate(pattern === 0 ? 10 : pattern === 1 ? 25 : [20, 60, 40]);
});
// clang-format on

class VibrationHaptics : public HapticBackend {
public:
    void Play(HapticPulse pulse) override {
        sm_web_vibrate(pulse == HapticPulse::Light ? 0 : pulse == HapticPulse::Medium ? 1 : 2);
    }
};

WebBackend* Self(void* userData) { return static_cast<WebBackend*>(userData); }

// One handler serves all four touch events, and type picks the kind. The event lists every finger
// on the screen, so only those marked as changed are passed on; otherwise lifting one finger would
// release the others too.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    const InputEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Kind::TouchDown
                                  : type == EMSCRIPTEN_EVENT_TOUCHEND  ? InputEvent::Kind::TouchUp
                                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Kind::TouchMove
                                                                       : InputEvent::Kind::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Self(userData)->Touch(kind, t.identifier, t.targetX, t.targetY);
    }
    return EM_TRUE; // no emulated mouse events and no page scrolling after a touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    const InputEvent::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Kind::MouseDown
                                  : type == EMSCRIPTEN_EVENT_MOUSEUP ? InputEvent::Kind::MouseUp
                                                                     : InputEvent::Kind::MouseMove;
    // The browser numbers middle 1 and right 2; the game's mouse has right 1 and middle 2.
    const int button = e->button == 1 ? 2 : e->button == 2 ? 1 : e->button;
    Self(userData)->Mouse(kind, button, e->targetX, e->targetY);
    return EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* userData) {
    // A held key repeats its keydown in the browser; dropping the repeats leaves one KeyDown per
    // press.
    if (e->repeat) return EM_FALSE;
    Self(userData)->Key(
        type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, e->key);
    return EM_FALSE; // the browser's own shortcuts keep working
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    Self(userData)->PageHidden(e->hidden != 0);
    return EM_FALSE;
}

// Returning true keeps the browser's default from happening: a lost context that is not
// claimed this way is never given back.
EM_BOOL OnContextLost(int, const void*, void* userData) {
    Self(userData)->GraphicsLost();
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* userData) {
    Self(userData)->GraphicsRestored();
    return EM_TRUE;
}

WebBackend* current = nullptr; // for the page's calls

} // namespace

// The page's card over a phone held sideways shows (1) or goes (0).
extern "C" EMSCRIPTEN_KEEPALIVE void sm_web_covered(int covered) {
    if (current) current->Covered(covered != 0);
}

WebBackend::~WebBackend() {
    if (current == this) current = nullptr;
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebBackend::Init(const AppOptions&, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser has no WebGL 2";
        sm_web_message("This game needs WebGL 2, which this browser does not offer. "
                       "Try a current Chrome, Firefox or Safari.");
        return false;
    }
    context_ = static_cast<int>(context);
    current = this;
    covered_ = sm_web_sideways() != 0;
    emscripten_webgl_make_context_current(context);
    FitCanvas();

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, OnContextRestored);

    switch (sm_web_storage()) {
    case 0:
        break;
    case 1:
        Log::Line("Web: the game is open in another tab; progress made here is not kept");
        sm_web_note("tab", "The game is open in another tab: progress made here is not kept.", 0);
        break;
    default: {
        char why[256] = {};
        sm_web_storage_problem(why, sizeof why);
        Log::Line(std::string("Web: ") + why + "; progress lasts until the page closes");
        // As for a settings file that cannot be written: the game's notices say so.
        PlayerPrefs::store().SetSaveProblem(kCannotSave);
        sm_web_note("storage", kCannotSave, 12);
        break;
    }
    }
    return true;
}

// The page could not write the saved data back twice running (a full or failing storage), or
// has written it again after that.
extern "C" EMSCRIPTEN_KEEPALIVE void sm_web_storage_failed(int failing) {
    PlayerPrefs::store().SetSaveProblem(failing ? kCannotSave : "");
    if (failing) Log::Line("Web: the browser's storage refuses the saved data; progress may not be kept");
}

// Matches the drawing buffer to the canvas's CSS size times the device's pixel ratio: 400 by 800
// at ratio 2 gives 800 by 1600. PollEvents calls it every time, so resizing, rotating or zooming
// the page is picked up at the next poll.
void WebBackend::FitCanvas() {
    emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_);
    // A collapsed canvas can measure 0; the floor of 1 keeps the divisions in ToPixels valid.
    cssWidth_ = std::max(cssWidth_, 1.0);
    cssHeight_ = std::max(cssHeight_, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size must
    // stop here.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    glViewport(0, 0, w, h);
}

// Scales CSS pixels to buffer pixels and flips y, which the browser counts from the top. On a 400
// by 800 canvas with an 800 by 1600 buffer, (100, 200) becomes (200, 1200).
Vec2 WebBackend::ToPixels(double x, double y) const {
    const double sx = width_ / cssWidth_;
    const double sy = height_ / cssHeight_;
    return {static_cast<float>(x * sx), static_cast<float>((cssHeight_ - y) * sy)};
}

void WebBackend::Touch(InputEvent::Kind kind, long identifier, double x, double y) {
    auto it = fingers_.find(identifier);
    if (it == fingers_.end()) {
        // A move or release of a finger whose press was not seen has no id to report, so it is
        // dropped.
        if (kind != InputEvent::Kind::TouchDown) return;
        // The lowest free id, so the first finger down is touch 0 whatever the browser numbers.
        int id = 0;
        // With ids 0 and 1 down, lifting the first frees 0 and the next finger gets 0 again, while
        // the other keeps 1.
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        it = fingers_.emplace(identifier, id).first;
    }
    InputEvent ev;
    ev.kind = kind;
    ev.position = ToPixels(x, y);
    ev.fingerId = it->second;
    pending_.push_back(ev);
    // The id is freed only after the event has taken it, since erasing invalidates the iterator.
    if (kind == InputEvent::Kind::TouchUp || kind == InputEvent::Kind::TouchCancel) fingers_.erase(it);
}

void WebBackend::Mouse(InputEvent::Kind kind, int button, double x, double y) {
    // Further buttons, such as back and forward on the side of a mouse, are ignored.
    if (button < 0 || button > 2) return;
    InputEvent ev;
    ev.kind = kind;
    ev.position = ToPixels(x, y);
    ev.button = button;
    pending_.push_back(ev);
}

// The browser's "Escape", " ", "ArrowLeft", "a" are the game's "escape", "space", "left", "a".
void WebBackend::Key(InputEvent::Kind kind, const char* key) {
    std::string name = key;
    if (name == " ") name = "space";
    if (name.rfind("Arrow", 0) == 0) name = name.substr(5);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    InputEvent ev;
    ev.kind = kind;
    ev.key = name;
    pending_.push_back(ev);
}

void WebBackend::PageHidden(bool hidden) {
    hidden_ = hidden;
    UpdatePause();
    // The event log is written as it goes and is kept with the settings.
    if (hidden) DataSaved();
}

void WebBackend::Covered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    Log::Line(covered ? "Web: the phone is held sideways; the game waits under the card"
                      : "Web: the phone is upright again; the game goes on");
    UpdatePause();
}

void WebBackend::GraphicsLost() {
    if (graphicsLost_) return;
    graphicsLost_ = true;
    Log::Line("Web: the graphics context is lost; the game waits for the browser to give it back");
    sm_web_note("graphics", "The graphics were lost. The game is paused until the browser gives them back.",
                0);
    if (world_)
        if (RenderDevice* device = RenderDevice::Of(*world_)) device->ContextLost();
    UpdatePause();
}

void WebBackend::GraphicsRestored() {
    if (!graphicsLost_) return;
    graphicsLost_ = false;
    emscripten_webgl_make_context_current(context_);
    width_ = height_ = 0; // the new context's viewport is set again
    FitCanvas();
    bool ok = true;
    if (world_)
        if (RenderDevice* device = RenderDevice::Of(*world_)) ok = device->ContextRestored();
    if (ok) {
        Log::Line("Web: the graphics context is back; the game goes on");
        sm_web_note("graphics", "", 0);
    } else {
        sm_web_note("graphics", "The graphics could not be brought back. Reload the page to go on.", 0);
    }
    UpdatePause();
}

void WebBackend::UpdatePause() {
    const bool paused = hidden_ || graphicsLost_ || covered_;
    if (paused == paused_ || !world_) return;
    paused_ = paused;
    world_->ApplicationPause(paused);
}

void WebBackend::PollEvents(World& world) {
    if (!world_) {
        world_ = &world;
        if (sm_web_can_vibrate())
            world.Service<HapticsService>().SetBackend(std::make_unique<VibrationHaptics>());
        // Lost before the first frame: the renderer learns it now.
        if (graphicsLost_)
            if (RenderDevice* device = RenderDevice::Of(world)) device->ContextLost();
        UpdatePause();
    }
    FitCanvas();
    for (const InputEvent& e : pending_)
        world.input().Queue(e);
    pending_.clear();
    world.input().SetScreenSize(width_, height_);
    // A notch or a home bar only moves when the canvas does (a turn, a resize); a page that
    // reports none leaves the insets an address's ?safe-area gave.
    if (width_ != safeAreaWidth_ || height_ != safeAreaHeight_) {
        safeAreaWidth_ = width_;
        safeAreaHeight_ = height_;
        int insets[4] = {0, 0, 0, 0};
        sm_web_safe_area(insets);
        if (insets[0] || insets[1] || insets[2] || insets[3])
            world.input().SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
    }
}

void WebBackend::Step(void* self) {
    WebBackend& backend = *Self(self);
    // Without its graphics, or under the card of a phone held sideways, the game is paused: no
    // frame runs (and none is drawn blind).
    if (backend.graphicsLost_ || backend.covered_ || sm_web_frame_held()) return;
    const double start = emscripten_get_now();
    const bool more = backend.frame_();
    sm_web_frame_done(emscripten_get_now() - start);
    if (!more) {
        emscripten_cancel_main_loop();
        sm_web_message("The game has ended. Reload the page to play again.");
    }
}

void WebBackend::RunFrames(const std::function<bool()>& frame) {
    // Step uses this copy long after the call, so it is kept in the object. The 0 below asks for
    // the browser's animation-frame rate instead of a fixed one.
    frame_ = frame;
    // Never returns: the caller's stack stays as it is while the browser calls Step each frame.
    emscripten_set_main_loop_arg(Step, this, 0, EM_TRUE);
}

void WebBackend::DataSaved() {
    // A read-only tab must not write its copy over the progress of the tab that owns the storage.
    if (sm_web_storage() == 0) sm_web_persist();
}

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }

std::unique_ptr<AudioDevice> WebBackend::MakeAudioDevice() { return std::make_unique<WebAudioDevice>(); }

} // namespace engine
