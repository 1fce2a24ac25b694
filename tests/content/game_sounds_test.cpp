// The music loop as the game makes it: a few seconds long, small, and heard round its loop point
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/assembly/GameSounds.h"
#include "platform/audio/Mixer.h"

namespace {

// The sounds made a step a frame, one of them asked for on the way (it is made at once, whole):
// every sound is the one made in one go, and the steps go on past the one made early.
TEST(GameSounds, MadeAStepAFrameOrAskedForEarlyTheyAreTheSame) {
    using content::GameSounds;
    for (int i = 0; i < 3; ++i)
        GameSounds::MakeNext();
    const engine::AudioClip& fanfare = GameSounds::Of(&GameSounds::fanfare);
    EXPECT_GT(fanfare.samples.size(), 0u);
    const engine::AudioClip& star = GameSounds::OfStar(2);
    while (!GameSounds::MakeNext()) {
    }
    EXPECT_TRUE(GameSounds::Ready());
    const GameSounds& kept = GameSounds::Get();
    EXPECT_EQ(&fanfare, kept.fanfare.get()) << "the early sound is the one kept";
    EXPECT_EQ(&star, kept.stars[2].get());
    const GameSounds once = GameSounds::Make();
    engine::AudioClipPtr GameSounds::*const each[] = {
        &GameSounds::tap,        &GameSounds::colorPick, &GameSounds::sprayLoop,  &GameSounds::partDone,
        &GameSounds::coinTick,   &GameSounds::fanfare,   &GameSounds::reveal,     &GameSounds::purchase,
        &GameSounds::dailyClaim, &GameSounds::popupOpen, &GameSounds::popupClose, &GameSounds::music};
    for (auto sound : each) {
        ASSERT_TRUE(kept.*sound && once.*sound);
        EXPECT_EQ((kept.*sound)->name, (once.*sound)->name);
        EXPECT_EQ((kept.*sound)->samples, (once.*sound)->samples) << (once.*sound)->name;
    }
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(kept.stars[k]->samples, once.stars[k]->samples) << once.stars[k]->name;
}

TEST(GameSounds, TheMusicIsAShortSmallLoop) {
    const content::GameSounds sounds = content::GameSounds::Make();
    ASSERT_TRUE(sounds.music);
    const engine::AudioClip& music = *sounds.music;
    EXPECT_GE(music.seconds(), 4.f);
    EXPECT_LE(music.seconds(), 12.f);
    EXPECT_LE(music.samples.size() * sizeof(std::int16_t), std::size_t{512} * 1024);
    int peak = 0;
    for (std::int16_t s : music.samples)
        peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 8000) << "the loop is heard";
}

// The loop round its end: the step across the loop point is no bigger than the steps just
// before and after it (a click is one step far bigger than its neighbours), in the clip and as
// the mixer plays it, and nothing stops or starts there.
TEST(GameSounds, TheMusicLoopsWithoutASeam) {
    const content::GameSounds sounds = content::GameSounds::Make();
    const engine::AudioClip& music = *sounds.music;
    // The clip's own seam: its last sample runs on into its first as its neighbours do.
    const auto& s = music.samples;
    const std::size_t n = s.size();
    ASSERT_GT(n, 100u);
    const auto step = [&](std::size_t i) { return std::abs(s[(i + 1) % n] - s[i % n]); };
    int around = 0;
    for (std::size_t i = n - 24; i < n + 24; ++i)
        if (i != n - 1) around = std::max(around, step(i));
    EXPECT_LE(step(n - 1), 2 * around + 4);
    // And it carries on through it: notes that ring over the loop point are not cut there, so the
    // first millisecond after it is about as loud as the ten before.
    const auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i)
            sum += static_cast<double>(s[i % n]) * s[i % n];
        return std::sqrt(sum / static_cast<double>(count));
    };
    const std::size_t ms = static_cast<std::size_t>(music.sampleRate) / 1000;
    const double before = rms(n - 10 * ms, 10 * ms);
    EXPECT_GT(before, 1000) << "the music is silent at its loop point";
    EXPECT_GT(rms(n, ms), 0.5 * before);
    EXPECT_GT(rms(n - ms, ms), 0.5 * before);

    // As the player hears it: mixed at the mixer's rate, round the loop point.
    engine::Mixer m;
    m.Play(music, {.loop = true});
    const double rateRatio = static_cast<double>(engine::Mixer::kSampleRate) / music.sampleRate;
    const auto seam = static_cast<std::size_t>(static_cast<double>(n) * rateRatio);
    std::vector<std::int16_t> out(2 * (seam + 2000));
    for (std::size_t done = 0; done < out.size(); done += 1024)
        m.Render(out.data() + done, static_cast<int>(std::min<std::size_t>(512, (out.size() - done) / 2)));
    const auto heard = [&](std::size_t f) { return std::abs(out[2 * (f + 1)] - out[2 * f]); };
    int neighbours = 0;
    for (std::size_t f = seam - 48; f < seam + 48; ++f)
        if (f + 2 < seam || f > seam + 1) neighbours = std::max(neighbours, heard(f));
    EXPECT_LE(std::max(heard(seam - 1), heard(seam)), 2 * neighbours + 4);
}

} // namespace
