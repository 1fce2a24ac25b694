// The desktop backend: an SDL2 window (portrait 540x960 by default, resizable, high-DPI aware)
// with an OpenGL ES 3.0 context.
//
// SDL's mouse, touch and keyboard events become the world's input events, in drawable pixels
// with the origin at the bottom left. Minimising the window or losing focus pauses the
// application, coming back resumes it; closing the window quits. Frames are paced to the
// world clock's target frame rate unless vertical sync (QualitySettings) is on.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/app/Backend.h"
#include "platform/base/Math.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class SdlBackend : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Init(const AppOptions& options, std::string& error) override;
    void PollEvents(World& world) override;
    void Present(World& world) override;
    bool HasGraphics() const override { return context_ != nullptr; }
    int DrawableWidth() const override;
    int DrawableHeight() const override;
    // Reads the back buffer: call after the frame is drawn and before Present.
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    bool FixedClock() const override { return false; }
    std::unique_ptr<AudioDevice> MakeAudioDevice() override;

    // One SDL event into the world (PollEvents feeds every pending event through this).
    void HandleEvent(const SDL_Event& e, World& world);

private:
    Vec2 WindowToPixels(float x, float y) const;
    int FingerSlot(std::int64_t fingerId, bool allocate);
    void SetPaused(World& world, bool paused);
    void Quit(World& world);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsSdl_ = false;
    bool paused_ = false;
    bool minimized_ = false;
    int swapInterval_ = -1;
    std::uint64_t nextFrameCounter_ = 0;
    std::map<std::int64_t, int> fingers_;
};

std::unique_ptr<Backend> MakeSdlBackend();

} // namespace engine
