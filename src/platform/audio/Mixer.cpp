/*
 * Turns queued game commands into voices and mixes them into 16-bit stereo. The game's calls go
 * through Push into the ring; Render drains it through Apply before it mixes, so a command takes
 * effect from the first frame of a block. Each chunk then gets the music's duck, MixVoice for each
 * live voice, the limiter and SoftClip. A voice slot is free when its clip is null.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

// Above the knee the curve bends smoothly towards 1 and never reaches it.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // At x = 1, over is 1 and the result is 0.8 + 0.2 * 0.5 * 0.98 = 0.898; however large x grows
    // it stays below 0.996, inside the 16-bit range.
    const float over = (a - kKnee) / (1.f - kKnee);
    const float bent = kKnee + (1.f - kKnee) * (over / (1.f + over)) * 0.98f;
    return std::copysign(bent, x);
}

} // namespace

void Mixer::Push(const Command& c) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t next = (head + 1) % kRing;
    // One slot stays empty so that a full ring can be told from an empty one, where head equals
    // tail: 511 commands fit.
    if (next == tail_.load(std::memory_order_acquire)) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    ring_[head] = c;
    // The release store publishes the slot just written; moved before the copy, it would let
    // Render read a half-written command.
    head_.store(next, std::memory_order_release);
}

VoiceId Mixer::Play(const AudioClip& clip, const VoiceParams& params) {
    // MixVoice relies on this check: it takes frames() - 1 as the last index and reads one or two
    // channels.
    if (clip.frames() == 0 || clip.sampleRate <= 0 || clip.channels < 1 || clip.channels > 2) return 0;
    const VoiceId id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    Push({Op::Play, id, &clip, params, false});
    return id;
}

void Mixer::Set(VoiceId voice, float volume, float pitch, float pan) {
    if (voice) Push({Op::Set, voice, nullptr, {volume, pitch, pan, false}, false});
}
void Mixer::Stop(VoiceId voice, float fadeOut) {
    if (voice) Push({Op::Stop, voice, nullptr, {}, false, fadeOut});
}
void Mixer::StopAll() { Push({Op::StopAll, 0, nullptr, {}, false}); }
void Mixer::SetMuted(bool muted) { Push({Op::Mute, 0, nullptr, {}, muted}); }
void Mixer::SetPaused(bool paused) { Push({Op::Pause, 0, nullptr, {}, paused}); }
void Mixer::HoldMusicDown(bool down) { Push({Op::HoldMusic, 0, nullptr, {}, down}); }

void Mixer::Apply(const Command& c) {
    switch (c.op) {
    case Op::Play: {
        // A full mixer gives the new sound the slot of the one closest to its end: the newest
        // sound is the one the player just caused.
        Voice* slot = nullptr;
        double leastLeft = 1e30;
        for (Voice& v : voices_) {
            if (!v.clip) {
                slot = &v;
                break;
            }
            // A loop counts as further from its end than a one-shot, so a loop is replaced only
            // when all 32 slots hold loops, and then the first one goes.
            const double left = v.params.loop ? 1e20 : static_cast<double>(v.clip->frames()) - v.position;
            if (left < leastLeft) {
                leastLeft = left;
                slot = &v;
            }
        }
        *slot = {c.voice, c.clip, 0.0, c.params};
        if (c.params.fadeIn > 0) {
            slot->fade = 0.f;
            slot->fadeStep = 1.f / (c.params.fadeIn * kSampleRate);
        }
        break;
    }
    case Op::Set:
        for (Voice& v : voices_)
            if (v.clip && v.id == c.voice) {
                // Only these three are copied: the command's other params are defaults, and would
                // end a loop or unmark the music.
                v.params.volume = c.params.volume;
                v.params.pitch = c.params.pitch;
                v.params.pan = c.params.pan;
            }
        break;
    case Op::Stop:
        for (Voice& v : voices_)
            if (v.clip && v.id == c.voice) {
                // The fade runs down from wherever v.fade is, so a voice stopped halfway through
                // its fade-in takes half of c.seconds. MixVoice ends it at 0.
                if (c.seconds > 0)
                    v.fadeStep = -1.f / (c.seconds * kSampleRate);
                else
                    v = {};
            }
        break;
    case Op::StopAll:
        voices_.fill({});
        break;
    case Op::Mute:
        muted_ = c.flag;
        break;
    case Op::Pause:
        paused_ = c.flag;
        break;
    case Op::HoldMusic:
        musicHeld_ = c.flag;
        break;
    }
}

// Adds one voice into acc (interleaved stereo), music voices at musicGain's gain per frame;
// false once a one-shot voice has ended or a voice has faded out.
bool Mixer::MixVoice(Voice& v, float* acc, int frames, const float* musicGain) const {
    const AudioClip& clip = *v.clip;
    const double total = static_cast<double>(clip.frames());
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 advances 0.91875 each time. The
    // lower clamp keeps the voice moving forward.
    const double step =
        std::clamp(v.params.pitch, 0.05f, 8.f) * clip.sampleRate / static_cast<double>(kSampleRate);
    // Equal-power pan keeps a sound as loud in the middle as at either side.
    const float angle = (std::clamp(v.params.pan, -1.f, 1.f) + 1.f) * 0.25f * kPi;
    const float volume = std::max(0.f, v.params.volume) / 32768.f;
    const float left = std::cos(angle) * volume;
    const float right = std::sin(angle) * volume;
    const std::int16_t* s = clip.samples.data();
    const std::size_t last = clip.frames() - 1;
    const bool shaped = v.params.music || v.fadeStep != 0;
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
        if (v.position >= total) {
            if (!v.params.loop) return false;
            // fmod keeps the part past the end, so the loop holds its timing across the seam:
            // 101.5 in a clip of 100 goes on at 1.5.
            v.position = std::fmod(v.position, total);
        }
        const auto i = static_cast<std::size_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(i));
        // The sample after the last is the first for a loop and the last again for a one-shot, so
        // nothing past the clip is read.
        const std::size_t j = i < last ? i + 1 : (v.params.loop ? 0 : last);
        float l, r;
        if (clip.channels == 1) {
            l = r = s[i] + (s[j] - s[i]) * t;
        } else {
            l = s[2 * i] + (s[2 * j] - s[2 * i]) * t;
            r = s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * t;
        }
        if (shaped) { // the music's duck or a fade: a gain of this frame's own
            float g = v.params.music ? musicGain[f] : 1.f;
            if (v.fadeStep != 0) {
                v.fade = std::min(1.f, v.fade + v.fadeStep);
                if (v.fade <= 0) return false;
                if (v.fade >= 1.f) v.fadeStep = 0;
                g *= v.fade;
            }
            l *= g;
            r *= g;
        }
        acc[2 * f] += l * left;
        acc[2 * f + 1] += r * right;
        v.position += step;
    }
    return true;
}

void Mixer::Render(std::int16_t* out, int frames) {
    for (std::size_t tail = tail_.load(std::memory_order_relaxed);
         tail != head_.load(std::memory_order_acquire); tail = (tail + 1) % kRing) {
        Apply(ring_[tail]);
        tail_.store((tail + 1) % kRing, std::memory_order_release);
    }
    // The recovery of the limiter's gain per frame: about 80 ms from a full duck back to 1.
    const float release = 1.f - std::exp(-1.f / (0.08f * kSampleRate));
    // The share of the remaining distance covered each frame: after kDuckDown seconds a duck from
    // 1 to 0.3 has reached about 0.56.
    const float duckDown = 1.f - std::exp(-1.f / (kDuckDown * kSampleRate));
    const float duckUp = 1.f - std::exp(-1.f / (kDuckUp * kSampleRate));
    const auto total = static_cast<std::size_t>(std::max(frames, 0));
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(total - done, scratch_.size() / 2);
        float* acc = scratch_.data();
        std::fill(acc, acc + 2 * n, 0.f);
        // The music's gain glides per frame towards where the voices playing now want it.
        const bool ducked = musicHeld_ || std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) {
                                return v.clip && v.params.ducksMusic;
                            });
        const float target = ducked ? kDuckGain : 1.f;
        const float glide = target < musicGain_ ? duckDown : duckUp;
        if (std::fabs(target - musicGain_) < 1e-5f) {
            musicGain_ = target;
            std::fill(musicGains_.begin(), musicGains_.begin() + static_cast<std::ptrdiff_t>(n), target);
        } else {
            for (std::size_t f = 0; f < n; ++f) {
                musicGain_ += (target - musicGain_) * glide;
                musicGains_[f] = musicGain_;
            }
        }
        // A pause leaves the voices unmixed, so they resume where they stood; muted voices go on
        // moving and are silenced only at the output.
        if (!paused_)
            for (Voice& v : voices_) {
                if (!v.clip) continue;
                if (!MixVoice(v, acc, static_cast<int>(n), musicGains_.data())) v = {};
            }
        std::int16_t* o = out + 2 * done;
        for (std::size_t f = 0; f < n; ++f) {
            const float peak = std::max(std::fabs(acc[2 * f]), std::fabs(acc[2 * f + 1]));
            // A lower gain is taken at once, a rise goes by release. With peak 2 and gain 1,
            // wanted is 0.445 and applies to this very frame, which then peaks at 0.89.
            const float wanted = peak * gain_ > kCeiling ? kCeiling / peak : 1.f;
            gain_ = wanted < gain_ ? wanted : gain_ + (1.f - gain_) * release;
            const float g = muted_ || paused_ ? 0.f : gain_;
            o[2 * f] = static_cast<std::int16_t>(std::lrint(SoftClip(acc[2 * f] * g) * 32767.f));
            o[2 * f + 1] = static_cast<std::int16_t>(std::lrint(SoftClip(acc[2 * f + 1] * g) * 32767.f));
        }
        done += n;
    }
    active_.store(static_cast<int>(
                      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; })),
                  std::memory_order_relaxed);
}

} // namespace engine
