#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

namespace engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Close() {
    // Closing waits for a callback in progress: after this the mixer is no longer read.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

bool SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    ownsSubsystem_ = true;
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = Mixer::kChannels;
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants, so the mixer keeps one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * Mixer::kChannels);
    device->mixer_->Render(out, frames);
    device->Dumped(out, frames);
}

} // namespace engine
