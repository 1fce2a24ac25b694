// The desktop's sound card through SDL2: 48 kHz stereo, 16-bit, blocks of 512 frames (about
// 11 ms), pulled from the mixer on SDL's audio thread.
#pragma once
#include <cstdint>

#include "platform/audio/Audio.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(Mixer& mixer, std::string& error) override;
    void Close() override;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
};

} // namespace engine
