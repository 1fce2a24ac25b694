// What a player hears, measured on the WAV that --audio-dump writes of a seeded autoplay run:
// the whole mix's loudness with the music on, its peak, and that no sound starts from silence
// with a click (heard best with the music off, when the gaps between sounds are silent).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameBinaryFixture.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

constexpr int kRate = 48000;

float Db(double amplitude) {
    return 20.f * static_cast<float>(std::log10(std::max(amplitude, 1e-9) / 32768.0));
}

struct Dump {
    std::vector<std::int16_t> samples; // interleaved stereo
    std::size_t frames() const { return samples.size() / 2; }
    int Frame(std::size_t f) const {
        return std::max(std::abs(samples[2 * f]), std::abs(samples[2 * f + 1]));
    }
};

// The dump as the game writes it: a 44-byte PCM header, 48 kHz, stereo, 16-bit, then the data.
Dump ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Dump d;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << file << " is not a WAV file";
        return d;
    }
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::memcpy(&channels, bytes.data() + 22, 2);
    std::memcpy(&rate, bytes.data() + 24, 4);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, static_cast<std::uint32_t>(kRate));
    d.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(d.samples.data(), bytes.data() + 44, d.samples.size() * 2);
    return d;
}

// A seeded autoplay of a new player for `frames` frames, dumped; the music switch as given.
Dump PlayAndDump(const TempDir& dir, int frames, bool music) {
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    if (!music) {
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open((data / "settings.db").string()));
        store.SetInt("MusicEnabled", 0);
        EXPECT_TRUE(store.Save());
    }
    const auto wav = dir.path() / "run.wav";
    std::string out;
    EXPECT_EQ(RunToEnd({"--headless", "--window", "270x480", "--data-dir", data.string(), "--seed", "3",
                        "--autoplay", "--frames", std::to_string(frames), "--audio-dump", wav.string()},
                       out, dir.path()),
              0)
        << out;
    return ReadWav(wav);
}

// A minute of play with the music on: loud enough to be heard on a phone's speaker all through,
// with room left below full scale (the limiter never has to flatten it).
TEST(AudioMixE2E, AMinuteOfPlayIsEvenlyLoudAndNeverClips) {
    const TempDir dir;
    const Dump d = PlayAndDump(dir, 3600, true);
    ASSERT_GE(d.frames(), static_cast<std::size_t>(59 * kRate));
    double sum = 0;
    int peak = 0;
    std::size_t silentWindows = 0, windows = 0;
    constexpr std::size_t kWindow = kRate / 100; // 10 ms
    for (std::size_t w = 0; w + kWindow <= d.frames(); w += kWindow, ++windows) {
        int loudest = 0;
        for (std::size_t f = w; f < w + kWindow; ++f) {
            loudest = std::max(loudest, d.Frame(f));
            sum += static_cast<double>(d.samples[2 * f]) * d.samples[2 * f] +
                   static_cast<double>(d.samples[2 * f + 1]) * d.samples[2 * f + 1];
        }
        peak = std::max(peak, loudest);
        silentWindows += Db(loudest) < -60 ? 1 : 0;
    }
    const float rms = Db(std::sqrt(sum / static_cast<double>(2 * windows * kWindow)));
    EXPECT_GE(rms, -20.f);
    EXPECT_LE(rms, -14.f);
    EXPECT_LT(Db(peak), -1.f) << "the limiter's ceiling was reached";
    // The music fills the gaps: only its slow start is silent.
    EXPECT_LT(static_cast<double>(silentWindows) / static_cast<double>(windows), 0.05);
}

// With the music off, every sound that begins after a silence (the first spray of a level, a
// tap, a chime) swells in: a quarter of a millisecond after it starts it is still soft.
TEST(AudioMixE2E, NoSoundStartsFromSilenceWithAClick) {
    const TempDir dir;
    const Dump d = PlayAndDump(dir, 1800, false);
    ASSERT_GE(d.frames(), static_cast<std::size_t>(29 * kRate));
    constexpr int kSilent = 10;                        // about -70 dBFS
    constexpr std::size_t kQuiet = kRate / 100;        // 10 ms of silence before a sound counts as one
    constexpr std::size_t kFirstMoment = kRate / 4000; // a quarter of a millisecond
    int onsets = 0;
    std::size_t quiet = 0;
    for (std::size_t f = 0; f < d.frames(); ++f) {
        if (d.Frame(f) <= kSilent) {
            ++quiet;
            continue;
        }
        if (quiet >= kQuiet) {
            ++onsets;
            int loudest = 0;
            for (std::size_t g = f; g < std::min(d.frames(), f + kFirstMoment); ++g)
                loudest = std::max(loudest, d.Frame(g));
            EXPECT_LT(Db(loudest), -30.f) << "a sound starting at " << static_cast<double>(f) / kRate << " s";
        }
        quiet = 0;
    }
    EXPECT_GE(onsets, 3) << "the run played too little to judge";
}

} // namespace
} // namespace smtest
