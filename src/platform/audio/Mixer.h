// The mixer: up to kVoices clips playing at once, each with its volume, pitch and pan, looped
// or once, summed into 48 kHz stereo through a limiter.
//
// Two threads meet here. The game thread calls Play, Set, Stop, SetMuted and SetPaused: each
// only pushes a command into a fixed ring (single producer, single consumer, no lock, no
// allocation) and returns at once; a full ring drops the command rather than wait. The audio
// thread calls Render, which first applies every queued command and then mixes. The game never
// waits on the audio thread, and the audio thread never waits on the game.
//
// A voice may fade in from silence as it starts and fade out as it stops, so a sound that
// begins or ends on a loud sample (a loop cut anywhere) does not click. The music is a voice
// like the others, marked as music: while any voice that ducks it plays, or while the game holds
// it down (an ad's video on screen), its gain glides down to kDuckGain (over about kDuckDown
// seconds) and back (about kDuckUp), never in a step.
//
// The limiter: a sum above kCeiling pulls the gain down at once and lets it recover over about
// 80 ms, so ten sounds starting together duck instead of clipping; a soft knee catches what
// is left, so no output sample ever reaches full scale.
//
// Clips are read by the audio thread while they play: whoever plays a clip keeps it alive until
// the mixer is gone (the game's sounds live for the whole run).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t; // 0 is no voice

struct VoiceParams {
    float volume = 1.f; // 0 to 1 (more is allowed; the limiter holds the sum)
    float pitch = 1.f;  // playback rate: 2 is an octave up
    float pan = 0.f;    // -1 left to 1 right
    bool loop = false;
    float fadeIn = 0.f;      // seconds from silence to full volume as the voice starts
    bool music = false;      // ducked while a voice that ducks the music plays
    bool ducksMusic = false; // the music steps back while this voice plays
};

class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kVoices = 32;
    static constexpr float kCeiling = 0.89f;  // about -1 dBFS
    static constexpr float kDuckGain = 0.3f;  // the music's gain while ducked, about -10 dB
    static constexpr float kDuckDown = 0.12f; // seconds (time constant) of the glide down
    static constexpr float kDuckUp = 0.5f;    // seconds (time constant) of the glide back

    // Game thread.
    VoiceId Play(const AudioClip& clip, const VoiceParams& params);
    void Set(VoiceId voice, float volume, float pitch, float pan);
    // Stops at once, or fades out over fadeOut seconds and then stops.
    void Stop(VoiceId voice, float fadeOut = 0.f);
    void StopAll();
    void SetMuted(bool muted);     // the player's switch
    void SetPaused(bool paused);   // the app in the background
    void HoldMusicDown(bool down); // the music ducked until let go, whatever plays
    // Commands dropped because the ring was full (the audio thread has stalled).
    std::uint32_t droppedCommands() const { return dropped_.load(std::memory_order_relaxed); }

    // Audio thread: frames of interleaved stereo.
    void Render(std::int16_t* out, int frames);
    // The number of voices that played in the last Render (for tests and the developer panel).
    int activeVoices() const { return active_.load(std::memory_order_relaxed); }

private:
    enum class Op : std::uint8_t { Play, Set, Stop, StopAll, Mute, Pause, HoldMusic };
    struct Command {
        Op op = Op::Play;
        VoiceId voice = 0;
        const AudioClip* clip = nullptr;
        VoiceParams params;
        bool flag = false;
        float seconds = 0.f; // a stop's fade
    };
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        double position = 0; // in clip frames
        VoiceParams params;
        float fade = 1.f;     // the fade in or out, 0 to 1
        float fadeStep = 0.f; // its change per output frame: up while fading in, down while out
    };
    static constexpr std::size_t kRing = 512;

    void Push(const Command& c);
    void Apply(const Command& c);
    bool MixVoice(Voice& v, float* acc, int frames, const float* musicGain) const;

    // Ring: written by the game thread at head_, read by the audio thread at tail_.
    std::array<Command, kRing> ring_{};
    std::atomic<std::size_t> head_{0}, tail_{0};
    std::atomic<std::uint32_t> dropped_{0};
    VoiceId nextId_ = 1; // game thread

    // Audio thread only.
    std::array<Voice, kVoices> voices_{};
    bool muted_ = false, paused_ = false, musicHeld_ = false;
    float gain_ = 1.f;
    float musicGain_ = 1.f;
    std::array<float, std::size_t{2} * 1024> scratch_{};
    std::array<float, 1024> musicGains_{}; // the music's gain per frame of a chunk
    std::atomic<int> active_{0};
};

} // namespace engine
