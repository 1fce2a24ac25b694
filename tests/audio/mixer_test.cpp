// The mixer as the audio thread drives it, and the desktop's device when there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

using engine::Mixer;

engine::AudioClipPtr Tone(float seconds, float frequency = 440, float volume = 0.9f) {
    engine::Synth s(seconds);
    s.Note(frequency, 0, seconds,
           {.shape = engine::Wave::Square, .volume = volume, .attack = 0.001f, .decay = 100.f});
    return s.ToClip("tone");
}

struct Rendered {
    std::vector<std::int16_t> samples;
    int Peak(int channel = -1) const {
        int peak = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (channel < 0 || static_cast<int>(i % 2) == channel)
                peak = std::max(peak, std::abs(int{samples[i]}));
        return peak;
    }
    // The last frame that is not silent, in seconds.
    float End() const {
        for (std::size_t i = samples.size(); i-- > 0;)
            if (samples[i] != 0) return static_cast<float>(i / 2) / Mixer::kSampleRate;
        return 0;
    }
};

Rendered Render(Mixer& m, float seconds) {
    Rendered r;
    r.samples.resize(static_cast<std::size_t>(seconds * Mixer::kSampleRate) * 2);
    // In the device's block size, as the audio thread would.
    for (std::size_t done = 0; done < r.samples.size(); done += 1024)
        m.Render(r.samples.data() + done,
                 static_cast<int>(std::min<std::size_t>(512, (r.samples.size() - done) / 2)));
    return r;
}

// A sound made in steps (a share of the work a frame) is the sound made at once, sample for
// sample, whatever the share: notes of every kind, noise, a loop made seamless, a wrapped
// sound, normalised.
TEST(Synth, MadeInStepsIsTheSoundMadeAtOnce) {
    using engine::Synth;
    using engine::Wave;
    const struct {
        const char* sound;
        bool wrap;
        void (*add)(Synth&);
    } cases[] = {
        {"steady sines with an overtone", false,
         [](Synth& s) {
             s.Note(523, 0, 0.5f, {.shape = Wave::Sine, .decay = 0.2f, .overtone = 0.3f});
             s.Note(659, 0.1f, 0.4f, {.shape = Wave::Sine, .attack = 0.05f});
         }},
        {"shapes, a glide and a vibrato", false,
         [](Synth& s) {
             s.Note(400, 0, 0.3f, {.shape = Wave::Triangle, .glideTo = 1600});
             s.Note(880, 0.05f, 0.2f, {.shape = Wave::Square});
             s.Note(330, 0.1f, 0.4f, {.shape = Wave::Saw, .vibrato = 0.1f, .overtone = 0.2f});
         }},
        {"noise made a loop", false,
         [](Synth& s) {
             s.Noise(0, 0.5f, 0.7f, 0.12f, 0.001f, 100.f, 11);
             s.MakeLoopable(0.1f);
         }},
        {"notes ringing over a wrapped end", true,
         [](Synth& s) { s.Note(220, 0.4f, 0.3f, {.shape = Wave::Sine, .decay = 0.5f}); }},
    };
    for (const auto& c : cases)
        for (long budget : {1L, 997L, 5'000L}) {
            Synth once(0.5f, 24000);
            Synth steps(0.5f, 24000, Synth::Later::Steps);
            for (Synth* s : {&once, &steps}) {
                if (c.wrap) s->WrapAround();
                c.add(*s);
                s->Normalize(0.6f);
            }
            EXPECT_TRUE(once.done());
            int calls = 0;
            while (!steps.Work(budget))
                ++calls;
            EXPECT_GT(calls, 0) << c.sound << ": nothing was left for later";
            EXPECT_EQ(steps.samples(), once.samples()) << c.sound << ", a share of " << budget;
        }
}

// Ten loud sounds starting together duck under the ceiling instead of clipping.
TEST(Mixer, ABurstOfVoicesNeverClips) {
    Mixer m;
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < 10; ++i) {
        clips.push_back(Tone(0.5f, 220.f * static_cast<float>(i + 1)));
        m.Play(*clips.back(), {.volume = 1.f, .pan = i % 2 ? 0.5f : -0.5f});
    }
    const Rendered r = Render(m, 0.6f);
    EXPECT_LT(r.Peak(), 32767);
    EXPECT_LE(r.Peak(), static_cast<int>(32767 * 0.995f));
    EXPECT_GT(r.Peak(), 20000); // ducked, not silenced
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(Mixer, PitchPanLoopStopAndMute) {
    const auto clip = Tone(0.2f);
    {
        Mixer m; // an octave up plays the clip in half the time
        m.Play(*clip, {.pitch = 2.f});
        EXPECT_NEAR(Render(m, 0.3f).End(), 0.1f, 0.005f);
    }
    {
        Mixer m; // hard left leaves the right channel silent
        m.Play(*clip, {.volume = 0.5f, .pan = -1.f});
        const Rendered r = Render(m, 0.1f);
        EXPECT_GT(r.Peak(0), 5000);
        EXPECT_EQ(r.Peak(1), 0);
    }
    {
        Mixer m; // a loop plays until it is stopped
        const engine::VoiceId v = m.Play(*clip, {.loop = true});
        EXPECT_GT(Render(m, 0.5f).Peak(), 5000);
        EXPECT_EQ(m.activeVoices(), 1);
        m.Stop(v);
        EXPECT_EQ(Render(m, 0.1f).Peak(), 0);
        EXPECT_EQ(m.activeVoices(), 0);
    }
    {
        Mixer m; // muted and paused mixers are silent; unmuted, the loop is heard again
        m.Play(*clip, {.loop = true});
        m.SetMuted(true);
        EXPECT_EQ(Render(m, 0.1f).Peak(), 0);
        m.SetMuted(false);
        m.SetPaused(true);
        EXPECT_EQ(Render(m, 0.1f).Peak(), 0);
        m.SetPaused(false);
        EXPECT_GT(Render(m, 0.1f).Peak(), 5000);
    }
}

// A clip that holds one level: what the mixer does to its gain shows sample by sample.
engine::AudioClipPtr Flat(float level, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "flat";
    clip->samples.assign(static_cast<std::size_t>(seconds * 48000), static_cast<std::int16_t>(level * 32767));
    return clip;
}

// The largest change from one frame to the next on the left channel.
int LargestStep(const Rendered& r) {
    int most = 0;
    for (std::size_t i = 2; i < r.samples.size(); i += 2)
        most = std::max(most, std::abs(r.samples[i] - r.samples[i - 2]));
    return most;
}

// A voice fades in from silence as it starts and out as it stops, in small steps, and is gone
// once faded out; without fades it starts and stops on the spot.
TEST(Mixer, VoicesFadeInAndOutWithoutAStep) {
    const auto flat = Flat(0.4f, 1.f);
    const int full = static_cast<int>(0.4f * 32767 * std::cos(0.25f * 3.14159265f)); // panned centre
    Mixer m;
    const engine::VoiceId v = m.Play(*flat, {.loop = true, .fadeIn = 0.1f});
    const Rendered in = Render(m, 0.2f);
    EXPECT_LT(std::abs(in.samples[0]), 10) << "the first sample is near silence";
    EXPECT_NEAR(in.samples[2 * 2400], full / 2, full / 20) << "halfway through the fade";
    EXPECT_NEAR(in.samples.back(), full, 2);
    EXPECT_LE(LargestStep(in), full / 4800 + 2);
    m.Stop(v, 0.05f);
    const Rendered out = Render(m, 0.1f);
    EXPECT_NEAR(out.samples[2 * 1200], full / 2, full / 20);
    EXPECT_LE(LargestStep(out), full / 2400 + 2);
    EXPECT_LE(out.End(), 0.051f);
    EXPECT_EQ(m.activeVoices(), 0);

    m.Play(*flat, {.loop = true});
    const Rendered cut = Render(m, 0.01f);
    EXPECT_NEAR(cut.samples[0], full, 2) << "no fade asked for, none made";
}

// Music under a voice that ducks it, or held down by the game (an ad's video on screen), glides
// down to the ducked gain and back once that voice has ended or the game lets go, never in a
// step; other voices keep their level.
TEST(Mixer, MusicGlidesDownUnderADuckingVoiceOrAHoldAndBack) {
    const auto fanfare = Flat(0.f, 0.5f);
    const struct {
        const char* by;
        std::function<void(Mixer&)> down, up;
    } cases[] = {
        {"a ducking voice", [&](Mixer& m) { m.Play(*fanfare, {.ducksMusic = true}); }, [](Mixer&) {}},
        {"the game's hold", [](Mixer& m) { m.HoldMusicDown(true); },
         [](Mixer& m) { m.HoldMusicDown(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by);
        const auto music = Flat(0.3f, 1.f), other = Flat(0.2f, 1.f);
        Mixer m;
        m.Play(*music, {.pan = -1.f, .loop = true, .music = true});
        m.Play(*other, {.pan = 1.f, .loop = true});
        const auto left = [](const Rendered& r, float at) {
            return r.samples[2 * static_cast<std::size_t>(at * 48000)];
        };
        const auto right = [](const Rendered& r) { return r.samples.back(); };
        const Rendered before = Render(m, 0.1f);
        const int level = left(before, 0.05f);
        EXPECT_NEAR(level, 0.3f * 32767, 2);
        c.down(m);
        const Rendered ducked = Render(m, 0.5f);
        EXPECT_NEAR(left(ducked, 0.49f), level * Mixer::kDuckGain, level * 0.03f);
        EXPECT_GT(left(ducked, 0.01f), level * 0.9f) << "a glide, not a cut";
        EXPECT_LE(LargestStep(ducked), level / 2000 + 2);
        EXPECT_NEAR(right(ducked), 0.2f * 32767, 2) << "only the music ducks";
        c.up(m);
        const Rendered back = Render(m, 3.f);
        EXPECT_LT(left(back, 0.1f), level * 0.6f) << "the way back is slower";
        EXPECT_NEAR(left(back, 2.9f), level, level * 0.01f);
        EXPECT_LE(LargestStep(back), level / 10000 + 2);
    }
}

// The game thread never waits: with the audio thread stalled, commands beyond the ring are
// dropped and counted, and the ones that fit still play.
TEST(Mixer, AFullCommandRingDropsInsteadOfWaiting) {
    Mixer m;
    const auto clip = Tone(0.05f);
    for (int i = 0; i < 2000; ++i)
        m.Play(*clip, {.volume = 0.01f});
    EXPECT_GT(m.droppedCommands(), 0u);
    Render(m, 0.01f);
    EXPECT_EQ(m.activeVoices(), Mixer::kVoices);
}

TEST(AudioDevice, NoSoundCardIsSaidAndTheSilentDeviceDumpsWhatPlayed) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer m;
    std::string error;
    {
        engine::SdlAudioDevice card;
        EXPECT_FALSE(card.Open(m, error));
        EXPECT_EQ(error.rfind("no audio device: ", 0), 0u) << error;
    }
    unsetenv("SDL_AUDIODRIVER");

    engine::SilentAudioDevice silent;
    ASSERT_TRUE(silent.Open(m, error));
    silent.StartDump();
    const auto clip = Tone(0.1f);
    m.Play(*clip, {});
    for (int i = 0; i < 30; ++i)
        silent.Pump(1.f / 60.f);
    const TempDir dir; // of this run alone: two runs of the tests at once must not share the file
    const std::string file = dir.str() + "/dump.wav";
    ASSERT_TRUE(silent.WriteDump(file));
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(f);
    std::fseek(f, 0, SEEK_END);
    EXPECT_EQ(std::ftell(f), 44 + 24000 * 2 * 2); // half a second of stereo 16-bit at 48 kHz
    std::fclose(f);
}

} // namespace
} // namespace smtest
