// What the frame loop needs from a platform: events in, frames out.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Options.h"

namespace engine {

class AudioDevice;
class World;

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window or off-screen context; false with one line in error when it cannot.
    virtual bool Init(const AppOptions& options, std::string& error) = 0;
    // Queues this frame's input into world.input(), forwards pause/resume and quit requests.
    virtual void PollEvents(World& world) = 0;
    // Shows the rendered frame and paces to the target rate.
    virtual void Present(World& world) = 0;
    virtual bool HasGraphics() const = 0;
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Reads the last rendered frame (RGBA, bottom row first); false without graphics.
    virtual bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // True when frames run on a fixed clock (headless).
    virtual bool FixedClock() const = 0;
    // Calls frame until it returns false. A platform that owns the loop itself (a browser's
    // animation frames) calls it from there and never returns: whatever follows the run must
    // also happen in the world's pause and quit listeners.
    virtual void RunFrames(const std::function<bool()>& frame) {
        while (frame()) {
        }
    }
    // The settings store has written a save into the data folder. A platform whose files are
    // only a copy of the lasting storage (a browser's) writes them back now.
    virtual void DataSaved() {}
    // The platform's sound output, not opened yet; none where the platform has no sound (the
    // app then plays into a silent device).
    virtual std::unique_ptr<AudioDevice> MakeAudioDevice();
};

} // namespace engine
