// Figures of each frame of a run (--frame-stats FILE): one CSV line a frame after a header,
//   frame,cpu_us,wall_us,draw_calls,triangles,texels_uploaded,resident_kib
// cpu_us is the main thread's CPU time for the frame's work and wall_us its wall time, both from
// the frame's start to the end of its work (the wait that paces the frame left out); the draw
// figures count every pass of the frame, render-texture pictures and the UI included (0 on a
// headless frame that is not drawn); resident_kib is the process's resident set at the frame's
// end (0 where the platform does not tell).
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/render/RenderDevice.h"

namespace engine {

class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Creates the file and writes its header; false with one line in error when it cannot.
    bool Open(const std::string& path, std::string& error);
    bool open() const { return file_ != nullptr; }

    void BeginFrame();
    struct Work {
        std::uint32_t cpuMicros = 0, wallMicros = 0;
    };
    // The frame's work is done: returns the main thread's CPU and wall time of it in
    // microseconds and, with a file open, writes its line.
    Work EndFrame(std::uint64_t frame, const RenderDevice* device);
    // False when a line could not be written (a full disk); checked at the end of the run.
    bool Close();

    static std::uint64_t ThreadCpuMicros();
    static std::uint64_t ResidentKiB();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    std::uint64_t cpuStart_ = 0;
    RenderDevice::DrawFigures last_;
};

// Holds frames to 60 a second of wall time (--pace): each frame starts no sooner than 1/60 s
// after the one before; a late frame starts the count again from itself.
class FramePacer {
public:
    void Wait();

private:
    std::chrono::steady_clock::time_point next_{};
};

} // namespace engine
