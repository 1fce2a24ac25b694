// The browser's sound: a Web Audio context whose processing node pulls blocks of 1024 frames
// from the mixer. The page is single-threaded, so the pulls run between frames on the page's own
// thread; the mixer's command ring works the same either way. Browsers keep a new context
// suspended until the player touches the page, so the first press, touch or key resumes it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/Audio.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool Open(Mixer& mixer, std::string& error) override;
    void Close() override;

    // The page's processing node asks for the next block; the samples stay valid until the next call.
    const std::int16_t* Render(int frames);

private:
    Mixer* mixer_ = nullptr;
    std::vector<std::int16_t> block_;
    bool open_ = false;
};

} // namespace engine
