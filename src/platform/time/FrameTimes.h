// The main thread's work of the last frames, for whoever shows it (the developer panel's graph).
// The frame loop records each frame; nothing is recorded where no loop runs (logic tests).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/scene/World.h"

namespace engine {

class FrameTimes : public WorldService {
public:
    static constexpr std::size_t kFrames = 120;

    // The main thread's CPU time of a frame's work, microseconds.
    void Record(std::uint32_t cpuMicros) {
        frames_[next_] = cpuMicros;
        next_ = (next_ + 1) % kFrames;
        if (count_ < kFrames) ++count_;
    }
    std::size_t count() const { return count_; }
    // i = 0 is the oldest of the kept frames, count() - 1 the last.
    std::uint32_t operator[](std::size_t i) const {
        return frames_[(next_ + kFrames - count_ + i) % kFrames];
    }

private:
    std::array<std::uint32_t, kFrames> frames_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

} // namespace engine
