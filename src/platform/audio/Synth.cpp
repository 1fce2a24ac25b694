/*
 * Builds a mono sound in a float buffer and turns it into a clip. Note and Noise add to what is
 * there, Normalize and MakeLoopable rework it; each hands its loop to Add, which runs it at once
 * or, for a Later synth, queues it for Work to run in call order. Note and Noise are placed by the
 * buffer's length at the call, so MakeLoopable, which shortens it, comes after them. ToClip copies
 * the buffer as it stands, so queued work must be finished first.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kTau = 6.28318531f;

float Oscillator(Wave w, float phase) { // phase in turns, 0 to 1
    switch (w) {
    case Wave::Sine:
        return std::sin(kTau * phase);
    case Wave::Triangle:
        return 4.f * std::fabs(phase - 0.5f) - 1.f;
    case Wave::Square:
        return phase < 0.5f ? 0.7f : -0.7f;
    case Wave::Saw:
        return 2.f * phase - 1.f;
    }
    return 0.f;
}

// A short fade at the ends of every note and noise burst: a sound that starts or stops on a
// non-zero sample clicks.
float EdgeFade(int i, int count, int rate) {
    const float fade = 0.002f * static_cast<float>(rate);
    // At 48000 Hz the fade is 96 samples: the first and last samples are 0 and sample 48 is at
    // half.
    return std::min({1.f, static_cast<float>(i) / fade, static_cast<float>(count - 1 - i) / fade});
}

} // namespace

Synth::Synth(float seconds, int rate)
    : buffer_(static_cast<std::size_t>(std::max(0.f, seconds) * static_cast<float>(std::max(rate, 1))), 0.f),
      rate_(std::max(rate, 1)) {}

Synth::Synth(float seconds, int rate, Later) : Synth(seconds, rate) { later_ = true; }

std::size_t Synth::Span(float at, float length, int& count) const {
    const auto size = static_cast<int>(buffer_.size());
    const int start = std::clamp(static_cast<int>(at * static_cast<float>(rate_)), 0, size);
    // When wrapping, a sound may run on from the start but is never longer than the buffer, so At
    // needs just one subtraction. Otherwise the tail is cut: in 1 s at 48000 Hz, 0.5 s from 0.75 s
    // gets 12000 samples, not 24000.
    count = std::min(static_cast<int>(length * static_cast<float>(rate_)), wrap_ ? size : size - start);
    return static_cast<std::size_t>(start);
}

float& Synth::At(std::size_t start, int i) {
    std::size_t k = start + static_cast<std::size_t>(i);
    if (k >= buffer_.size()) k -= buffer_.size(); // only when wrapping
    return buffer_[k];
}

// A sine of steady pitch runs on its recurrence, sin((i + 1)w) = 2 cos(w) sin(iw) - sin((i - 1)w),
// and the envelope's fall on a factor a sample: the same sound as a call of sin and exp each
// sample to rounding, several times faster (the music alone holds minutes of notes).
class SteadySine {
public:
    // Starts at sin(0) with sin(-step) before it, so Next gives 0 first and sin(step) second.
    explicit SteadySine(double step) : twoCos_(2 * std::cos(step)), before_(-std::sin(step)) {}
    float Next() {
        const double v = now_;
        now_ = twoCos_ * now_ - before_;
        before_ = v;
        return static_cast<float>(v);
    }

private:
    double twoCos_, now_ = 0, before_;
};

// Each call's loop is a piece of work that keeps its state between Work's calls, so that a sound
// made in steps is sample for sample the one made at once.
void Synth::Add(Piece piece) {
    if (later_) {
        work_.push_back(std::move(piece));
        return;
    }
    long all = std::numeric_limits<long>::max();
    piece(*this, all);
}

bool Synth::Work(long budget) {
    do {
        if (work_.empty()) return true;
        // An unfinished piece stays at the front and goes on from there next time. The budget is
        // looked at only afterwards, so a call with a budget of 0 still gets something done.
        if (work_.front()(*this, budget)) work_.pop_front();
    } while (budget > 0);
    return work_.empty();
}

namespace {

// The end of the next share of a loop at i of count samples, each costing cost of budget.
int ShareEnd(int i, int count, long budget, long cost) {
    // At least one sample, or a budget below cost would leave Work looping without progress.
    // Budget 10 at cost 4 does 2 samples, then 1 more for the remaining 2.
    const long room = std::max<long>(1, budget / cost);
    return room >= count - i ? count : i + static_cast<int>(room);
}

} // namespace

void Synth::Note(float frequency, float at, float length, const NoteShape& n) {
    int count = 0;
    const std::size_t start = Span(at, length, count);
    const auto rate = static_cast<float>(rate_);
    const float decay = std::max(1e-4f, n.decay);
    const int attackEnd = static_cast<int>(std::ceil(n.attack * rate)); // the first sample past it
    const double fall = std::exp(-1.0 / (static_cast<double>(decay) * rate));
    // The envelope at attackEnd, a little under 1 when the attack ends between two samples.
    const double falling = std::exp(-(static_cast<double>(attackEnd) / rate - n.attack) / decay);
    const bool steady = n.glideTo <= 0 && n.vibrato <= 0;
    const double step = static_cast<double>(kTau) * frequency / rate;
    const bool steadySine = steady && n.shape == Wave::Sine;
    const int edge = static_cast<int>(0.002f * rate);
    const long cost = steadySine ? kSineCost * (n.overtone > 0 ? 2 : 1)
                      : steady   ? kShapedCost
                                 : kChangingPitchCost;
    // Everything is captured by value, n included, because a queued piece runs after Note has
    // returned. The lambda holds the loop's state, so a share cut by the budget picks up where it
    // stopped.
    Add([=, i = 0, falling = falling, sine = SteadySine(step), octave = SteadySine(2 * step), phase = 0.0,
         phase2 = 0.0](Synth& s, long& budget) mutable {
        const int end = ShareEnd(i, count, budget, cost);
        budget -= cost * (end - i);
        for (; i < end; ++i) {
            const float t = static_cast<float>(i) / rate;
            // With no attack, attackEnd is 0 and the division is never reached.
            float env = i < attackEnd ? t / n.attack : static_cast<float>(falling);
            if (i >= attackEnd) falling *= fall;
            if (i < edge || i >= count - 1 - edge) env *= EdgeFade(i, count, s.rate_);
            float v;
            if (steadySine) {
                v = sine.Next();
                if (n.overtone > 0) v += n.overtone * octave.Next();
            } else {
                float f = frequency;
                // Equal times give equal ratios: 220 to 880 is at 440 halfway. Dividing by length,
                // not count, keeps the glide's speed when the buffer's end cuts the note.
                if (n.glideTo > 0) f = frequency * std::pow(n.glideTo / frequency, t / length);
                if (n.vibrato > 0) f *= std::pow(2.f, n.vibrato * std::sin(kTau * 6.f * t) / 12.f);
                v = Oscillator(n.shape, static_cast<float>(phase));
                if (n.overtone > 0)
                    v += n.overtone * (steady ? octave.Next() : std::sin(kTau * static_cast<float>(phase2)));
                // The phase is summed step by step because the pitch may change, where t times f
                // would jump. It stays within the one turn Oscillator expects.
                phase += f / rate;
                phase -= std::floor(phase);
                phase2 += 2.f * f / rate;
                phase2 -= std::floor(phase2);
            }
            s.At(start, i) += v * env * n.volume;
        }
        return i >= count;
    });
}

void Synth::Noise(float at, float length, float volume, float brightness, float attack, float decay,
                  std::uint32_t seed) {
    int count = 0;
    const std::size_t start = Span(at, length, count);
    const float smooth = std::clamp(brightness, 0.01f, 1.f);
    // The + 1 keeps seed 0 from giving state 0, which the shifts below would never leave. Equal
    // seeds give equal noise.
    Add([=, i = 0, state = seed * 2654435761u + 1, low = 0.f](Synth& s, long& budget) mutable {
        const int end = ShareEnd(i, count, budget, kNoiseCost);
        budget -= kNoiseCost * (end - i);
        for (; i < end; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const float white = static_cast<float>(state) / 2147483648.f - 1.f;
            // A one-pole low-pass: at brightness 1 low follows white, and smaller values smooth it
            // more.
            low += (white - low) * smooth;
            const float t = static_cast<float>(i) / static_cast<float>(s.rate_);
            const float env = (t < attack ? t / attack : std::exp(-(t - attack) / std::max(1e-4f, decay))) *
                              EdgeFade(i, count, s.rate_);
            s.At(start, i) += low * env * volume;
        }
        return i >= count;
    });
}

void Synth::Normalize(float peak) {
    Add([peak](Synth& s, long& budget) {
        budget -= 2 * kPassCost * static_cast<long>(s.buffer_.size());
        float most = 0;
        for (float v : s.buffer_)
            most = std::max(most, std::fabs(v));
        if (most <= 0) return true;
        const float k = peak / most;
        for (float& v : s.buffer_)
            v *= k;
        return true;
    });
}

void Synth::MakeLoopable(float seconds) {
    Add([seconds](Synth& s, long& budget) {
        const auto fade = static_cast<std::size_t>(seconds * static_cast<float>(s.rate_));
        // With a fade longer than half the buffer, the head and tail blended below would overlap;
        // the sound is then left as it is.
        if (fade == 0 || 2 * fade > s.buffer_.size()) return true;
        budget -= kPassCost * static_cast<long>(fade);
        const std::size_t keep = s.buffer_.size() - fade;
        for (std::size_t i = 0; i < fade; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(fade);
            // The first sample becomes buffer_[keep], which used to follow the new last one, so
            // the loop's seam is continuous; over the fade the head takes over.
            s.buffer_[i] = s.buffer_[i] * k + s.buffer_[keep + i] * (1.f - k);
        }
        s.buffer_.resize(keep);
        return true;
    });
}

AudioClipPtr Synth::ToClip(const std::string& name) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate_;
    clip->channels = 1;
    clip->samples.resize(buffer_.size());
    std::transform(buffer_.begin(), buffer_.end(), clip->samples.begin(), [](float v) {
        // Sums past 1 are clamped first, as the scaled value would not fit 16 bits.
        return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.f, 1.f) * 32767.f));
    });
    return clip;
}

} // namespace engine
