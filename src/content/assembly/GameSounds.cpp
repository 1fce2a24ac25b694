#include "content/assembly/GameSounds.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/Synth.h"

using engine::NoteShape;
using engine::Synth;
using engine::Wave;

namespace content {

namespace {

// C major, from C5.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kC6 = 1046.50f, kD6 = 1174.66f, kE6 = 1318.51f,
                kG6 = 1567.98f, kC7 = 2093.00f;

NoteShape Bell(float volume, float decay) {
    return {.shape = Wave::Sine, .volume = volume, .attack = 0.003f, .decay = decay, .overtone = 0.35f};
}

engine::AudioClipPtr Tap() {
    Synth s(0.07f);
    s.Note(1400, 0, 0.07f,
           {.shape = Wave::Sine, .volume = 0.6f, .attack = 0.002f, .decay = 0.018f, .glideTo = 900});
    s.Noise(0, 0.01f, 0.15f, 0.9f, 0.001f, 0.003f, 7);
    s.Normalize(0.45f);
    return s.ToClip("tap");
}

engine::AudioClipPtr ColorPick() {
    Synth s(0.2f);
    s.Note(kG5, 0, 0.12f, {.shape = Wave::Triangle, .volume = 0.5f, .attack = 0.003f, .decay = 0.05f});
    s.Note(kC6, 0.06f, 0.14f, {.shape = Wave::Triangle, .volume = 0.5f, .attack = 0.003f, .decay = 0.06f});
    s.Normalize(0.5f);
    return s.ToClip("colorPick");
}

// A soft, airy hiss: dull noise with a slow swell and a little brighter grain on top.
engine::AudioClipPtr SprayLoop() {
    Synth s(1.25f);
    s.Noise(0, 1.25f, 0.7f, 0.12f, 0.001f, 100.f, 11);
    s.Noise(0, 1.25f, 0.18f, 0.6f, 0.001f, 100.f, 12);
    s.MakeLoopable(0.25f);
    s.Normalize(0.35f);
    return s.ToClip("sprayLoop");
}

engine::AudioClipPtr PartDone() {
    Synth s(0.7f);
    s.Note(kE6, 0, 0.7f, Bell(0.5f, 0.25f));
    s.Note(kG6, 0.07f, 0.63f, Bell(0.45f, 0.25f));
    s.Normalize(0.6f);
    return s.ToClip("partDone");
}

engine::AudioClipPtr Star(int i) {
    const float notes[3] = {kC6, kE6, kG6};
    Synth s(0.8f);
    s.Note(notes[i], 0, 0.8f, Bell(0.6f, 0.3f));
    s.Note(notes[i] * 2, 0, 0.3f, Bell(0.12f, 0.08f));
    s.Normalize(0.6f);
    return s.ToClip("star" + std::to_string(i + 1));
}

engine::AudioClipPtr CoinTick() {
    Synth s(0.06f);
    s.Note(kC7, 0, 0.06f, {.shape = Wave::Square, .volume = 0.25f, .attack = 0.001f, .decay = 0.012f});
    s.Note(kG6 * 2, 0.012f, 0.045f, {.shape = Wave::Sine, .volume = 0.2f, .attack = 0.001f, .decay = 0.015f});
    s.Normalize(0.3f);
    return s.ToClip("coinTick");
}

engine::AudioClipPtr Fanfare() {
    Synth s(1.6f);
    const float run[4] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        const float at = 0.11f * static_cast<float>(i);
        const float length = i == 3 ? 1.2f : 0.22f;
        s.Note(run[i], at, length,
               {.shape = Wave::Triangle, .volume = 0.5f, .attack = 0.01f, .decay = i == 3 ? 0.5f : 0.12f});
        s.Note(run[i] * 2, at, length,
               {.shape = Wave::Sine, .volume = 0.15f, .attack = 0.01f, .decay = 0.1f});
    }
    // The held chord under the last note.
    for (float f : {kE5, kG5, kC6})
        s.Note(f, 0.33f, 1.25f,
               {.shape = Wave::Sine, .volume = 0.22f, .attack = 0.04f, .decay = 0.5f, .vibrato = 0.08f});
    s.Normalize(0.7f);
    return s.ToClip("fanfare");
}

engine::AudioClipPtr Reveal() {
    Synth s(1.0f);
    s.Note(400, 0, 0.55f,
           {.shape = Wave::Triangle, .volume = 0.35f, .attack = 0.05f, .decay = 0.4f, .glideTo = 1600});
    s.Noise(0, 0.6f, 0.12f, 0.7f, 0.3f, 0.15f, 21);
    s.Note(kC6, 0.5f, 0.5f, Bell(0.5f, 0.2f));
    s.Note(kG6, 0.58f, 0.42f, Bell(0.35f, 0.18f));
    s.Normalize(0.65f);
    return s.ToClip("reveal");
}

engine::AudioClipPtr Purchase() {
    Synth s(0.6f);
    s.Noise(0, 0.05f, 0.3f, 0.8f, 0.001f, 0.02f, 31);
    s.Note(kG6, 0.02f, 0.5f, Bell(0.5f, 0.15f));
    s.Note(kC7, 0.1f, 0.5f, Bell(0.45f, 0.2f));
    s.Normalize(0.6f);
    return s.ToClip("purchase");
}

engine::AudioClipPtr DailyClaim() {
    Synth s(0.9f);
    const float run[4] = {kG5, kC6, kD6, kG6};
    for (int i = 0; i < 4; ++i)
        s.Note(run[i], 0.07f * static_cast<float>(i), 0.5f, Bell(0.45f, 0.18f));
    s.Normalize(0.6f);
    return s.ToClip("dailyClaim");
}

engine::AudioClipPtr Swoosh(const char* name, float from, float to) {
    Synth s(0.14f);
    s.Note(from, 0, 0.14f,
           {.shape = Wave::Sine, .volume = 0.4f, .attack = 0.01f, .decay = 0.06f, .glideTo = to});
    s.Noise(0, 0.12f, 0.08f, 0.3f, 0.03f, 0.04f, 41);
    s.Normalize(0.35f);
    return s.ToClip(name);
}

// The music: four bars at 120 beats a minute (eight seconds) over I - vi - IV - V in C, a warm
// pad, a round bass on the first and third beats and a soft bell arpeggio in quarter notes.
// Made at half the mixer's rate (it has no high partials) and a bar at a time, each bar's notes
// ringing on into the next and the last bar's into the first, so the loop has no seam.
constexpr float kBeat = 0.5f;
constexpr int kMusicBars = 4;
constexpr int kMusicRate = 24000;

struct MusicBar {
    float bass;
    float pad[3];
    float arpeggio[4];
};

constexpr float kA2 = 110.f, kF2 = 87.31f, kG2 = 98.f, kC3 = 130.81f, kF3 = 174.61f, kG3 = 196.f, kA3 = 220.f,
                kB3 = 246.94f, kC4 = 261.63f, kD4 = 293.66f, kE4 = 329.63f, kG4 = 392.f, kA4 = 440.f,
                kB4 = 493.88f, kD5 = 587.33f, kF5 = 698.46f;

constexpr MusicBar kMusic[kMusicBars] = {
    {kC3, {kC4, kE4, kG4}, {kC5, kE5, kG5, kE5}},
    {kA2, {kA3, kC4, kE4}, {kA4, kC5, kE5, kC5}},
    {kF2, {kF3, kA3, kC4}, {kA4, kC5, kF5, kC5}},
    {kG2, {kG3, kB3, kD4}, {kG4, kB4, kD5, kB4}},
};

void AddMusicBar(Synth& s, int bar) {
    const MusicBar& b = kMusic[bar];
    const float at = 4 * kBeat * static_cast<float>(bar);
    for (float f : b.pad)
        s.Note(f, at, 3.2f,
               {.shape = Wave::Sine, .volume = 0.2f, .attack = 0.45f, .decay = 1.f, .overtone = 0.15f});
    for (int beat : {0, 2})
        s.Note(b.bass, at + kBeat * static_cast<float>(beat), 0.9f,
               {.shape = Wave::Sine, .volume = 0.3f, .attack = 0.04f, .decay = 0.3f, .overtone = 0.4f});
    for (int beat = 0; beat < 4; ++beat)
        s.Note(b.arpeggio[beat], at + kBeat * static_cast<float>(beat), 0.9f,
               {.shape = Wave::Sine, .volume = 0.11f, .attack = 0.006f, .decay = 0.28f, .overtone = 0.2f});
}

// A sound being made over several steps, with what it is made into.
struct Workshop {
    GameSounds sounds;
    std::unique_ptr<Synth> music;
};

void MusicStep(Workshop& w, int bar) {
    if (!w.music) {
        w.music = std::make_unique<Synth>(4 * kBeat * kMusicBars, kMusicRate);
        w.music->WrapAround();
    }
    AddMusicBar(*w.music, bar);
}

void FinishMusic(Workshop& w) {
    w.music->Normalize(0.5f);
    w.sounds.music = w.music->ToClip("music");
    w.music.reset();
}

} // namespace

namespace {

// Every sound with its maker, in the order they are made; the music last, as it is heard last
// (once every other sound is ready) and takes a few steps.
const std::vector<void (*)(Workshop&)>& Makers() {
    static const std::vector<void (*)(Workshop&)> makers = {
        [](Workshop& w) { w.sounds.tap = Tap(); },
        [](Workshop& w) { w.sounds.colorPick = ColorPick(); },
        [](Workshop& w) { w.sounds.sprayLoop = SprayLoop(); },
        [](Workshop& w) { w.sounds.partDone = PartDone(); },
        [](Workshop& w) { w.sounds.stars[0] = Star(0); },
        [](Workshop& w) { w.sounds.stars[1] = Star(1); },
        [](Workshop& w) { w.sounds.stars[2] = Star(2); },
        [](Workshop& w) { w.sounds.coinTick = CoinTick(); },
        [](Workshop& w) { w.sounds.fanfare = Fanfare(); },
        [](Workshop& w) { w.sounds.reveal = Reveal(); },
        [](Workshop& w) { w.sounds.purchase = Purchase(); },
        [](Workshop& w) { w.sounds.dailyClaim = DailyClaim(); },
        [](Workshop& w) { w.sounds.popupOpen = Swoosh("popupOpen", 520, 880); },
        [](Workshop& w) { w.sounds.popupClose = Swoosh("popupClose", 880, 520); },
        [](Workshop& w) { MusicStep(w, 0); },
        [](Workshop& w) { MusicStep(w, 1); },
        [](Workshop& w) { MusicStep(w, 2); },
        [](Workshop& w) { MusicStep(w, 3); },
        [](Workshop& w) { FinishMusic(w); },
    };
    return makers;
}

struct SoundStore {
    Workshop workshop;
    std::size_t made = 0;
};

SoundStore& Store() {
    static SoundStore store;
    return store;
}

} // namespace

GameSounds GameSounds::Make() {
    Workshop w;
    for (auto make : Makers())
        make(w);
    return w.sounds;
}

bool GameSounds::MakeNext() {
    SoundStore& s = Store();
    if (s.made < Makers().size()) Makers()[s.made++](s.workshop);
    return s.made == Makers().size();
}

bool GameSounds::Ready() { return Store().made == Makers().size(); }

const GameSounds& GameSounds::Get() {
    while (!MakeNext()) {
    }
    return Store().workshop.sounds;
}

} // namespace content
