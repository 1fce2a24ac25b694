/*
 * Passes a world's sound calls on to the mixer, keeps the state that a mixer attached later must
 * be told, and collects rendered samples for a WAV dump. Play and Stop on the service also go
 * through Record, with or without a mixer. On the device side Pump renders a block and Dumped
 * appends it, until WriteDump puts a header before the lot.
 */
#include "platform/audio/Audio.h"

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

void PutLe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

} // namespace

void AudioDevice::Dumped(const std::int16_t* samples, int frames) {
    if (dumping_)
        dump_.insert(dump_.end(), samples, samples + static_cast<std::ptrdiff_t>(frames) * Mixer::kChannels);
}

bool AudioDevice::WriteDump(const std::string& path) {
    const auto dataBytes = static_cast<std::uint32_t>(dump_.size() * sizeof(std::int16_t));
    std::vector<unsigned char> head;
    const auto word = [&](const char* four) { head.insert(head.end(), four, four + 4); };
    word("RIFF");
    // RIFF's size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // chunk's header make the 36.
    PutLe(head, 36 + dataBytes, 4);
    word("WAVE");
    word("fmt ");
    PutLe(head, 16, 4);
    PutLe(head, 1, 2); // PCM
    PutLe(head, Mixer::kChannels, 2);
    PutLe(head, Mixer::kSampleRate, 4);
    PutLe(head, Mixer::kSampleRate * Mixer::kChannels * 2, 4);
    PutLe(head, Mixer::kChannels * 2, 2);
    PutLe(head, 16, 2);
    word("data");
    PutLe(head, dataBytes, 4);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // WAV is little-endian, as every machine the game runs on.
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(dump_.data(), 1, dataBytes, f) == dataBytes;
    // fclose stands first so that the file is closed even after a failed write; its result counts
    // because buffered bytes may only be written out here.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

void SilentAudioDevice::Pump(float dt) {
    if (!mixer_ || !dumping_ || dt <= 0) return;
    // The fraction of a frame is carried over, so the dump keeps time with the game: dt 0.0101 is
    // 484.8 frames, of which 484 are rendered now and 0.8 waits.
    owed_ += static_cast<double>(dt) * Mixer::kSampleRate;
    const int frames = static_cast<int>(owed_);
    owed_ -= frames;
    block_.resize(static_cast<std::size_t>(frames) * Mixer::kChannels);
    mixer_->Render(block_.data(), frames);
    Dumped(block_.data(), frames);
}

void AudioService::SetMixer(Mixer* mixer) {
    mixer_ = mixer;
    // A new mixer starts unmuted with the music up, so choices made before it came are sent on.
    if (mixer_) mixer_->SetMuted(!enabled_);
    if (mixer_ && musicHeld_) mixer_->HoldMusicDown(true);
}

void AudioService::Record(PlayedSound s) {
    // Trimming waits for 4000 entries and then keeps the newest 2000, so the shift comes once in
    // 2000 records.
    if (recorded_.size() >= 2 * kRecorded)
        recorded_.erase(recorded_.begin(), recorded_.end() - static_cast<std::ptrdiff_t>(kRecorded));
    if (World* w = World::CurrentOrNull()) s.frame = w->clock().frameCount;
    recorded_.push_back(std::move(s));
}

VoiceId AudioService::Play(const AudioClip& clip, const VoiceParams& params) {
    const VoiceId id = mixer_ ? mixer_->Play(clip, params) : nextLocalId_++;
    Record({clip.name, id, 0, params});
    return id;
}

void AudioService::Set(VoiceId voice, float volume, float pitch, float pan) {
    if (mixer_) mixer_->Set(voice, volume, pitch, pan);
}

void AudioService::Stop(VoiceId voice, float fadeOut) {
    // Voice 0 covers StopMusic while no music plays: nothing is sent or recorded.
    if (!voice) return;
    if (mixer_) mixer_->Stop(voice, fadeOut);
    Record({"", voice, 0, {}});
}

void AudioService::StopAll() {
    if (mixer_) mixer_->StopAll();
    music_ = 0;
    musicClip_ = nullptr;
}

void AudioService::PlayMusic(const AudioClip& clip, float volume, float fadeIn) {
    if (music_ && musicClip_ == &clip) return;
    // The old music fades out over the same time as the new fades in.
    StopMusic(fadeIn);
    music_ = Play(clip, {.volume = volume, .loop = true, .fadeIn = fadeIn, .music = true});
    musicClip_ = &clip;
}

void AudioService::StopMusic(float fadeOut) {
    Stop(music_, fadeOut);
    music_ = 0;
    musicClip_ = nullptr;
}

void AudioService::HoldMusicDown(bool down) {
    if (down == musicHeld_) return;
    musicHeld_ = down;
    if (mixer_) mixer_->HoldMusicDown(down);
}

void AudioService::SetEnabled(bool on) {
    enabled_ = on;
    if (mixer_) mixer_->SetMuted(!on);
}

void AudioService::SetPaused(bool paused) {
    if (mixer_) mixer_->SetPaused(paused);
}

} // namespace engine
