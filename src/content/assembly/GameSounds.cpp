#include "content/assembly/GameSounds.h"

#include <cstddef>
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

} // namespace

namespace {

// Every sound with its maker, in the order they are made.
const std::vector<void (*)(GameSounds&)>& Makers() {
    static const std::vector<void (*)(GameSounds&)> makers = {
        [](GameSounds& g) { g.tap = Tap(); },
        [](GameSounds& g) { g.colorPick = ColorPick(); },
        [](GameSounds& g) { g.sprayLoop = SprayLoop(); },
        [](GameSounds& g) { g.partDone = PartDone(); },
        [](GameSounds& g) { g.stars[0] = Star(0); },
        [](GameSounds& g) { g.stars[1] = Star(1); },
        [](GameSounds& g) { g.stars[2] = Star(2); },
        [](GameSounds& g) { g.coinTick = CoinTick(); },
        [](GameSounds& g) { g.fanfare = Fanfare(); },
        [](GameSounds& g) { g.reveal = Reveal(); },
        [](GameSounds& g) { g.purchase = Purchase(); },
        [](GameSounds& g) { g.dailyClaim = DailyClaim(); },
        [](GameSounds& g) { g.popupOpen = Swoosh("popupOpen", 520, 880); },
        [](GameSounds& g) { g.popupClose = Swoosh("popupClose", 880, 520); },
    };
    return makers;
}

struct SoundStore {
    GameSounds sounds;
    std::size_t made = 0;
};

SoundStore& Store() {
    static SoundStore store;
    return store;
}

} // namespace

GameSounds GameSounds::Make() {
    GameSounds g;
    for (auto make : Makers())
        make(g);
    return g;
}

bool GameSounds::MakeNext() {
    SoundStore& s = Store();
    if (s.made < Makers().size()) Makers()[s.made++](s.sounds);
    return s.made == Makers().size();
}

const GameSounds& GameSounds::Get() {
    while (!MakeNext()) {
    }
    return Store().sounds;
}

} // namespace content
