/*
 * Measures the CPU and wall time of a frame's work and, while a file is open, writes them as a CSV
 * line with draw counts and resident memory. BeginFrame stores the starting times and EndFrame
 * subtracts them, so both must run on one thread: the CPU clock is that of the calling thread. A
 * failed write is remembered until Close reports it. The pacer shares no state with this and only
 * sleeps between frames.
 */
#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include <unistd.h>

namespace engine {

namespace {

// A reading below the previous one is taken as a count that began again, so all of it is new: 900
// after 500 gives 400, but 200 after 500 gives 200.
std::uint64_t Since(std::uint64_t now, std::uint64_t before) { return now >= before ? now - before : now; }

} // namespace

FrameStats::~FrameStats() { Close(); }

bool FrameStats::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the frame figures to " + path + ": " + std::strerror(errno);
        return false;
    }
    failed_ =
        std::fputs("frame,cpu_us,wall_us,draw_calls,triangles,texels_uploaded,resident_kib\n", file_) < 0;
    return true;
}

std::uint64_t FrameStats::ThreadCpuMicros() {
    timespec t{};
#if defined(__EMSCRIPTEN__)
    // One thread: its CPU time is the page's wall time.
    clock_gettime(CLOCK_MONOTONIC, &t);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
#endif
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000u;
}

std::uint64_t FrameStats::ResidentKiB() {
#if defined(__linux__)
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%llu %llu", &size, &resident) == 2;
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    // The kernel counts in pages: 25600 resident pages of 4096 bytes make 102400 KiB.
    return read && page > 0 ? resident * static_cast<unsigned long long>(page) / 1024u : 0;
#else
    return 0;
#endif
}

void FrameStats::BeginFrame() {
    wallStart_ = std::chrono::steady_clock::now();
    cpuStart_ = ThreadCpuMicros();
}

FrameStats::Work FrameStats::EndFrame(std::uint64_t frame, const RenderDevice* device) {
    const std::uint64_t cpu = Since(ThreadCpuMicros(), cpuStart_);
    const auto wall =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - wallStart_);
    // The returned figures stop at the 32-bit maximum, about 71 minutes, instead of wrapping; the
    // CSV line keeps the full values.
    const Work work{static_cast<std::uint32_t>(std::min<std::uint64_t>(cpu, UINT32_MAX)),
                    static_cast<std::uint32_t>(std::clamp<long long>(wall.count(), 0, UINT32_MAX))};
    if (!file_) return work;
    const RenderDevice::DrawFigures now = device ? device->Figures() : RenderDevice::DrawFigures{};
    const int n =
        std::fprintf(file_, "%llu,%llu,%lld,%llu,%llu,%llu,%llu\n", static_cast<unsigned long long>(frame),
                     static_cast<unsigned long long>(cpu), static_cast<long long>(wall.count()),
                     static_cast<unsigned long long>(Since(now.drawCalls, last_.drawCalls)),
                     static_cast<unsigned long long>(Since(now.triangles, last_.triangles)),
                     static_cast<unsigned long long>(Since(now.texelsUploaded, last_.texelsUploaded)),
                     static_cast<unsigned long long>(ResidentKiB()));
    if (n < 0) failed_ = true;
    last_ = now;
    return work;
}

bool FrameStats::Close() {
    if (!file_) return !failed_;
    // Lines may sit in the stream's buffer until now, so a full disk can show up only here.
    // Clearing the pointer lets the destructor call Close again harmlessly.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

void FramePacer::Wait() {
    constexpr auto kPeriod = std::chrono::microseconds(16667);
    const auto now = std::chrono::steady_clock::now();
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
        // Counting from the planned time, not from the wake-up, keeps oversleeping from adding up.
        // A late frame gets no burst to catch up: due at 100000 µs but arriving at 105000, it sets
        // the next to 121667.
        next_ += kPeriod;
    } else {
        next_ = now + kPeriod;
    }
}

} // namespace engine
