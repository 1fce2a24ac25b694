// Sound for the game: the world's audio service over the app's mixer and device.
//
// The app owns one Mixer and one AudioDevice for the run (the SDL device on the desktop, a
// silent one headless or when no device opens) and hands the mixer to each world's service. The
// game plays through Audio::Play and friends; the calls go straight to the mixer's command ring.
// Every play and stop is also recorded with its frame (the latest kRecorded of them), so tests
// and the developer panel can see what the game played without listening.
//
// The music is one looped voice that carries on across scene loads (the service outlives the
// scenes): PlayMusic starts it unless it already plays, StopMusic fades it out.
//
// The player's switch (SetEnabled) mutes the mixer, music included; the app's pause silences it until resume.
// Without a mixer (logic tests) the calls are recorded and nothing is heard.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/scene/World.h"

namespace engine {

// Where the mixer's output goes.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts pulling from mixer; false (error says why) when there is no device to play on.
    virtual bool Open(Mixer& mixer, std::string& error) = 0;
    // The frame loop's tick: a device without its own thread renders dt of audio here.
    virtual void Pump(float dt) { (void)dt; }
    // Stops pulling from the mixer (a device thread has finished its last block on return).
    virtual void Close() {}
    // Sends every sample that was played to a WAV file from now on (a person can play it back).
    virtual void StartDump() { dumping_ = true; }
    // Writes what was dumped (after Close); false when the file cannot be written.
    bool WriteDump(const std::string& path);

protected:
    // Called with each rendered block while dumping (by the thread that renders).
    void Dumped(const std::int16_t* samples, int frames);
    bool dumping_ = false;

private:
    std::vector<std::int16_t> dump_;
};

// No sound card: renders only while dumping, on the frame loop's clock, so a headless dump is
// the same for the same run.
class SilentAudioDevice : public AudioDevice {
public:
    bool Open(Mixer& mixer, std::string&) override {
        mixer_ = &mixer;
        return true;
    }
    void Pump(float dt) override;

private:
    Mixer* mixer_ = nullptr;
    double owed_ = 0; // frames due but not rendered yet
    std::vector<std::int16_t> block_;
};

struct PlayedSound {
    std::string clip; // empty for a stop
    VoiceId voice = 0;
    std::uint64_t frame = 0;
    VoiceParams params;
};

class AudioService : public WorldService {
public:
    static constexpr std::size_t kRecorded = 2000;

    void SetMixer(Mixer* mixer);
    Mixer* mixer() const { return mixer_; }

    VoiceId Play(const AudioClip& clip, const VoiceParams& params = {});
    void Set(VoiceId voice, float volume, float pitch, float pan = 0.f);
    void Stop(VoiceId voice, float fadeOut = 0.f);
    void StopAll();

    // Plays clip looped as the music (marked so that ducking voices duck it), fading in over
    // fadeIn seconds; nothing changes while that clip already plays as the music.
    void PlayMusic(const AudioClip& clip, float volume, float fadeIn);
    void StopMusic(float fadeOut);
    bool musicPlaying() const { return music_ != 0; }
    // Holds the music down as a ducking voice would (an ad's video on screen), until let go.
    void HoldMusicDown(bool down);
    bool musicHeldDown() const { return musicHeld_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    void SetPaused(bool paused);

    const std::vector<PlayedSound>& recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }

private:
    void Record(PlayedSound s);

    Mixer* mixer_ = nullptr;
    bool enabled_ = true;
    VoiceId music_ = 0;
    const AudioClip* musicClip_ = nullptr;
    bool musicHeld_ = false;
    VoiceId nextLocalId_ = 1; // voices without a mixer, so stops still pair with their plays
    std::vector<PlayedSound> recorded_;
};

// The game's calls, on the current world's service.
class Audio {
public:
    static AudioService& Service() { return World::Current().Service<AudioService>(); }
    static VoiceId Play(const AudioClip& clip, const VoiceParams& params = {}) {
        return Service().Play(clip, params);
    }
    static void Set(VoiceId v, float volume, float pitch, float pan = 0.f) {
        Service().Set(v, volume, pitch, pan);
    }
    static void Stop(VoiceId v, float fadeOut = 0.f) { Service().Stop(v, fadeOut); }
    static bool enabled() { return Service().enabled(); }
    static void SetEnabled(bool on) { Service().SetEnabled(on); }
};

} // namespace engine
