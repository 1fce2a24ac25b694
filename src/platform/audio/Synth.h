// Small building blocks for sounds made in code: a float buffer at the mixer's rate that notes,
// noise and envelopes are added into, then turned into a clip.
//
//   Synth s(0.4f);
//   s.Note(880, 0.f, 0.3f, {.shape = Wave::Sine, .attack = 0.005f, .decay = 0.25f});
//   AudioClipPtr chime = s.ToClip("chime");
//
// A long sound can be made over several frames: in a synth made with Later::Steps, the calls
// are noted and Work does them a share at a time; the same samples as made at once.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw };

struct NoteShape {
    Wave shape = Wave::Sine;
    float volume = 0.5f;
    float attack = 0.005f; // seconds to full volume
    float decay = 0.2f;    // seconds of the exponential fall after the attack (time to 1/e)
    float glideTo = 0.f;   // a frequency the note slides to over its length (0: none)
    float vibrato = 0.f;   // depth in semitones at 6 Hz
    float overtone = 0.f;  // share of an octave-up partial, for a brighter bell
};

class Synth {
public:
    static constexpr int kRate = 48000;

    // A buffer of `seconds` at `rate` samples a second (a soft sound without high partials keeps
    // well at half the mixer's rate, in half the memory).
    explicit Synth(float seconds, int rate = kRate);
    enum class Later { Steps };
    Synth(float seconds, int rate, Later);

    // From now on what is added past the end carries on from the start, as a loop plays it: a
    // note ringing over the loop point is heard whole and the seam has no edge.
    void WrapAround() { wrap_ = true; }

    // Adds a note starting at `at` seconds, lasting `length` seconds (cut with a short fade).
    void Note(float frequency, float at, float length, const NoteShape& shape);
    // Adds filtered noise: `brightness` 0 (a dull hiss) to 1 (white); seeded, so the same every run.
    void Noise(float at, float length, float volume, float brightness, float attack, float decay,
               std::uint32_t seed = 1);
    // Scales so that the loudest sample is `peak` (0 to 1).
    void Normalize(float peak);
    // A loop without a click: the end is cross-faded into the start over `seconds`.
    void MakeLoopable(float seconds);

    // In steps: does noted work worth up to `budget` (about one sample of a steady sine each; a
    // note of changing pitch costs more a sample), at least one sample; true once none is left.
    bool Work(long budget);
    bool done() const { return work_.empty(); }

    // The sound once every noted call is done.
    AudioClipPtr ToClip(const std::string& name) const;
    const std::vector<float>& samples() const { return buffer_; }

    // What a sample costs in Work's units: a plain sample of a steady sine is 1.
    static constexpr long kSineCost = 1, kShapedCost = 4, kNoiseCost = 3, kChangingPitchCost = 8,
                          kPassCost = 1;

private:
    // A call's work: does up to `budget` of it and takes what it did off; true once it is done.
    using Piece = std::function<bool(Synth&, long& budget)>;
    void Add(Piece piece);
    // The first sample of a sound at `at` seconds, and in count how many of `length` fit.
    std::size_t Span(float at, float length, int& count) const;
    float& At(std::size_t start, int i);

    std::vector<float> buffer_;
    int rate_ = kRate;
    bool wrap_ = false;
    bool later_ = false;
    std::deque<Piece> work_;
};

} // namespace engine
