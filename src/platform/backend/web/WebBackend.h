// The browser backend: the page's WebGL 2 canvas, filling the page at the device's pixel ratio.
//
// The browser's touch (every finger), mouse and keyboard events become the world's input
// events in canvas pixels with the origin at the bottom left. Hiding the page (another tab, the
// phone's home button) pauses the application at once, since a hidden page gets no frames;
// showing it resumes. Frames run in the browser's animation-frame loop, one thread. Pulses of
// the haptics service reach the vibration API where the browser has one. A lost WebGL context
// pauses the game until the browser restores it (GraphicsLost).
//
// The data folder is the page's copy of the browser's IndexedDB storage (shell.html and pre.js
// load it before the game starts): every save and every hiding of the page write it back. A
// second tab of the game, or a browser without storage, plays without keeping progress and
// says so once.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/input/Input.h"

namespace engine {

class WebBackend : public Backend {
public:
    WebBackend() = default;
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool Init(const AppOptions& options, std::string& error) override;
    void PollEvents(World& world) override;
    // The browser shows the canvas when the animation frame returns: nothing to swap or pace.
    void Present(World&) override {}
    bool HasGraphics() const override { return context_ > 0; }
    int DrawableWidth() const override { return width_; }
    int DrawableHeight() const override { return height_; }
    // The page's pictures are the browser's own screenshots.
    bool ReadFrame(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool FixedClock() const override { return false; }
    void RunFrames(const std::function<bool()>& frame) override;
    void DataSaved() override;
    std::unique_ptr<AudioDevice> MakeAudioDevice() override;

    // Browser events, in CSS pixels of the canvas; public for the html5 callbacks.
    void Touch(InputEvent::Kind kind, long identifier, double x, double y);
    void Mouse(InputEvent::Kind kind, int button, double x, double y);
    void Key(InputEvent::Kind kind, const char* key);
    void PageHidden(bool hidden);
    // The browser took the WebGL context away (the GPU was reset, too many pages drew), or gave
    // it back: the game pauses meanwhile, runs no frames and says so on the page; on its return
    // the renderer makes every GPU object anew and the level goes on where it was.
    // The page's card over a phone held sideways: the game pauses under it.
    void Covered(bool covered);
    void GraphicsLost();
    void GraphicsRestored();

private:
    static void Step(void* self);
    void FitCanvas();
    Vec2 ToPixels(double x, double y) const;
    void UpdatePause();

    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    // The canvas size the safe-area insets were last read at.
    int safeAreaWidth_ = -1;
    int safeAreaHeight_ = -1;
    double cssWidth_ = 1;
    double cssHeight_ = 1;
    bool paused_ = false; // as the world was told: hidden or without graphics
    bool hidden_ = false;
    bool graphicsLost_ = false;
    bool covered_ = false;
    World* world_ = nullptr; // set by the first PollEvents; pausing cannot wait for a frame
    std::function<bool()> frame_;
    std::vector<InputEvent> pending_;
    std::map<long, int> fingers_; // browser touch identifier -> touch id
};

std::unique_ptr<Backend> MakeWebBackend();

} // namespace engine
