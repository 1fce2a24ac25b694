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

    struct Frame {
        std::uint32_t cpuMicros = 0;  // the main thread's CPU time of the frame's work
        std::uint32_t wallMicros = 0; // the same work's wall time (the thread waiting included)
    };

    void Record(Frame f) {
        frames_[next_] = f;
        next_ = (next_ + 1) % kFrames;
        if (count_ < kFrames) ++count_;
        ++recorded_;
    }
    std::size_t count() const { return count_; }
    // Every frame recorded since the start: moves on each Record.
    std::uint64_t recorded() const { return recorded_; }
    // i = 0 is the oldest of the kept frames, count() - 1 the last.
    Frame operator[](std::size_t i) const { return frames_[(next_ + kFrames - count_ + i) % kFrames]; }

private:
    std::array<Frame, kFrames> frames_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::uint64_t recorded_ = 0;
};

} // namespace engine
