#include "content/assembly/GameSounds.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

#include "platform/audio/Synth.h"

using engine::NoteShape;
using engine::Synth;
using engine::Wave;

namespace content {

namespace {

// C major, from C5.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kC6 = 1046.50f, kD6 = 1174.66f, kE6 = 1318.51f,
                kG6 = 1567.98f, kC7 = 2093.00f;

// The chimes share this attack and overtone so they sound like one instrument; callers vary just
// loudness and decay.
NoteShape Bell(float volume, float decay) {
    return {.shape = Wave::Sine, .volume = volume, .attack = 0.003f, .decay = decay, .overtone = 0.35f};
}

Synth Tap() {
    Synth s(0.07f, Synth::kRate, Synth::Later::Steps);
    s.Note(1400, 0, 0.07f,
           {.shape = Wave::Sine, .volume = 0.6f, .attack = 0.002f, .decay = 0.018f, .glideTo = 900});
    s.Noise(0, 0.01f, 0.15f, 0.9f, 0.001f, 0.003f, 7);
    s.Normalize(0.45f);
    return s;
}

Synth ColorPick() {
    Synth s(0.2f, Synth::kRate, Synth::Later::Steps);
    s.Note(kG5, 0, 0.12f, {.shape = Wave::Triangle, .volume = 0.5f, .attack = 0.003f, .decay = 0.05f});
    s.Note(kC6, 0.06f, 0.14f, {.shape = Wave::Triangle, .volume = 0.5f, .attack = 0.003f, .decay = 0.06f});
    s.Normalize(0.5f);
    return s;
}

// A soft, airy hiss: dull noise with a slow swell and a little brighter grain on top.
Synth SprayLoop() {
    Synth s(1.25f, Synth::kRate, Synth::Later::Steps);
    s.Noise(0, 1.25f, 0.7f, 0.12f, 0.001f, 100.f, 11);
    s.Noise(0, 1.25f, 0.18f, 0.6f, 0.001f, 100.f, 12);
    s.MakeLoopable(0.25f);
    s.Normalize(0.35f);
    return s;
}

Synth PartDone() {
    Synth s(0.7f, Synth::kRate, Synth::Later::Steps);
    s.Note(kE6, 0, 0.7f, Bell(0.5f, 0.25f));
    s.Note(kG6, 0.07f, 0.63f, Bell(0.45f, 0.25f));
    s.Normalize(0.6f);
    return s;
}

Synth Star(int i) {
    const float notes[3] = {kC6, kE6, kG6};
    Synth s(0.8f, Synth::kRate, Synth::Later::Steps);
    s.Note(notes[i], 0, 0.8f, Bell(0.6f, 0.3f));
    s.Note(notes[i] * 2, 0, 0.3f, Bell(0.12f, 0.08f));
    s.Normalize(0.6f);
    return s;
}

Synth CoinTick() {
    Synth s(0.06f, Synth::kRate, Synth::Later::Steps);
    s.Note(kC7, 0, 0.06f, {.shape = Wave::Square, .volume = 0.25f, .attack = 0.001f, .decay = 0.012f});
    s.Note(kG6 * 2, 0.012f, 0.045f, {.shape = Wave::Sine, .volume = 0.2f, .attack = 0.001f, .decay = 0.015f});
    s.Normalize(0.3f);
    return s;
}

Synth Fanfare() {
    Synth s(1.6f, Synth::kRate, Synth::Later::Steps);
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
    return s;
}

Synth Reveal() {
    Synth s(1.0f, Synth::kRate, Synth::Later::Steps);
    s.Note(400, 0, 0.55f,
           {.shape = Wave::Triangle, .volume = 0.35f, .attack = 0.05f, .decay = 0.4f, .glideTo = 1600});
    s.Noise(0, 0.6f, 0.12f, 0.7f, 0.3f, 0.15f, 21);
    s.Note(kC6, 0.5f, 0.5f, Bell(0.5f, 0.2f));
    s.Note(kG6, 0.58f, 0.42f, Bell(0.35f, 0.18f));
    s.Normalize(0.65f);
    return s;
}

Synth Purchase() {
    Synth s(0.6f, Synth::kRate, Synth::Later::Steps);
    s.Noise(0, 0.05f, 0.3f, 0.8f, 0.001f, 0.02f, 31);
    s.Note(kG6, 0.02f, 0.5f, Bell(0.5f, 0.15f));
    s.Note(kC7, 0.1f, 0.5f, Bell(0.45f, 0.2f));
    s.Normalize(0.6f);
    return s;
}

Synth DailyClaim() {
    Synth s(0.9f, Synth::kRate, Synth::Later::Steps);
    const float run[4] = {kG5, kC6, kD6, kG6};
    for (int i = 0; i < 4; ++i)
        s.Note(run[i], 0.07f * static_cast<float>(i), 0.5f, Bell(0.45f, 0.18f));
    s.Normalize(0.6f);
    return s;
}

Synth Swoosh(float from, float to) {
    Synth s(0.14f, Synth::kRate, Synth::Later::Steps);
    s.Note(from, 0, 0.14f,
           {.shape = Wave::Sine, .volume = 0.4f, .attack = 0.01f, .decay = 0.06f, .glideTo = to});
    s.Noise(0, 0.12f, 0.08f, 0.3f, 0.03f, 0.04f, 41);
    s.Normalize(0.35f);
    return s;
}

// The music: four bars at 120 beats a minute (eight seconds) over I - vi - IV - V in C, a warm
// pad, a round bass on the first and third beats and a soft bell arpeggio in quarter notes.
// Made at half the mixer's rate (it has no high partials), each bar's notes ringing on into the
// next and the last bar's into the first, so the loop has no seam.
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

Synth Music() {
    Synth s(4 * kBeat * kMusicBars, kMusicRate, Synth::Later::Steps);
    s.WrapAround();
    for (int bar = 0; bar < kMusicBars; ++bar)
        AddMusicBar(s, bar);
    s.Normalize(0.5f);
    return s;
}

// A step's share of the work, in the synth's units: a little over a millisecond on a quiet
// desktop, a few on a loaded one.
constexpr long kStepBudget = 150'000;

struct Recipe {
    const char* name;
    Synth (*make)();
    engine::AudioClipPtr& (*slot)(GameSounds&);
};

// Every sound with its recipe, in the order they are made; the music last, as it is heard last
// (once every other sound is ready) and takes the most steps.
constexpr Recipe kRecipes[] = {
    {"tap", Tap, [](GameSounds& g) -> engine::AudioClipPtr& { return g.tap; }},
    {"colorPick", ColorPick, [](GameSounds& g) -> engine::AudioClipPtr& { return g.colorPick; }},
    {"sprayLoop", SprayLoop, [](GameSounds& g) -> engine::AudioClipPtr& { return g.sprayLoop; }},
    {"partDone", PartDone, [](GameSounds& g) -> engine::AudioClipPtr& { return g.partDone; }},
    {"star1", [] { return Star(0); }, [](GameSounds& g) -> engine::AudioClipPtr& { return g.stars[0]; }},
    {"star2", [] { return Star(1); }, [](GameSounds& g) -> engine::AudioClipPtr& { return g.stars[1]; }},
    {"star3", [] { return Star(2); }, [](GameSounds& g) -> engine::AudioClipPtr& { return g.stars[2]; }},
    {"coinTick", CoinTick, [](GameSounds& g) -> engine::AudioClipPtr& { return g.coinTick; }},
    {"fanfare", Fanfare, [](GameSounds& g) -> engine::AudioClipPtr& { return g.fanfare; }},
    {"reveal", Reveal, [](GameSounds& g) -> engine::AudioClipPtr& { return g.reveal; }},
    {"purchase", Purchase, [](GameSounds& g) -> engine::AudioClipPtr& { return g.purchase; }},
    {"dailyClaim", DailyClaim, [](GameSounds& g) -> engine::AudioClipPtr& { return g.dailyClaim; }},
    {"popupOpen", [] { return Swoosh(520, 880); },
     [](GameSounds& g) -> engine::AudioClipPtr& { return g.popupOpen; }},
    {"popupClose", [] { return Swoosh(880, 520); },
     [](GameSounds& g) -> engine::AudioClipPtr& { return g.popupClose; }},
    {"music", Music, [](GameSounds& g) -> engine::AudioClipPtr& { return g.music; }},
};
constexpr std::size_t kRecipeCount = std::size(kRecipes);

engine::AudioClipPtr Finish(const Recipe& r, Synth& s) {
    while (!s.Work(kStepBudget)) {
    }
    return s.ToClip(r.name);
}

// The sounds made so far, and the one being made over several steps.
struct SoundStore {
    GameSounds sounds;
    std::size_t next = 0; // the recipe MakeNext works on
    std::optional<Synth> bench;
    std::size_t made = 0;
};

SoundStore& Store() {
    static SoundStore store;
    return store;
}

// The sound of recipe i, made at once if it is not made yet.
const engine::AudioClip& MakeNow(std::size_t i) {
    SoundStore& s = Store();
    const Recipe& r = kRecipes[i];
    engine::AudioClipPtr& slot = r.slot(s.sounds);
    if (!slot) {
        if (i == s.next && s.bench) {
            slot = Finish(r, *s.bench);
            s.bench.reset();
        } else {
            Synth synth = r.make();
            slot = Finish(r, synth);
        }
        ++s.made;
    }
    return *slot;
}

} // namespace

GameSounds GameSounds::Make() {
    GameSounds out;
    for (const Recipe& r : kRecipes) {
        Synth s = r.make();
        r.slot(out) = Finish(r, s);
    }
    return out;
}

bool GameSounds::MakeNext() {
    SoundStore& s = Store();
    while (s.next < kRecipeCount && kRecipes[s.next].slot(s.sounds))
        ++s.next; // made at once when it was asked for first
    if (s.next == kRecipeCount) return true;
    const Recipe& r = kRecipes[s.next];
    if (!s.bench) s.bench.emplace(r.make());
    if (s.bench->Work(kStepBudget)) {
        r.slot(s.sounds) = s.bench->ToClip(r.name);
        s.bench.reset();
        ++s.made;
        ++s.next;
    }
    return Ready();
}

bool GameSounds::Ready() { return Store().made == kRecipeCount; }

const engine::AudioClip& GameSounds::Of(engine::AudioClipPtr GameSounds::*sound) {
    SoundStore& s = Store();
    for (std::size_t i = 0; i < kRecipeCount; ++i)
        if (&kRecipes[i].slot(s.sounds) == &(s.sounds.*sound)) return MakeNow(i);
    return MakeNow(0);
}

const engine::AudioClip& GameSounds::OfStar(int k) {
    SoundStore& s = Store();
    const auto star = static_cast<std::size_t>(std::clamp(k, 0, 2));
    for (std::size_t i = 0; i < kRecipeCount; ++i)
        if (&kRecipes[i].slot(s.sounds) == &s.sounds.stars[star]) return MakeNow(i);
    return MakeNow(0);
}

const GameSounds& GameSounds::Get() {
    for (std::size_t i = 0; i < kRecipeCount; ++i)
        MakeNow(i);
    return Store().sounds;
}

} // namespace content
