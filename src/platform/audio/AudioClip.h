// A sound as the mixer plays it: 16-bit PCM, mono or interleaved stereo, at any sample rate
// (the mixer resamples to its own rate as it plays).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    int channels = 1; // 1 or 2
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.f;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
