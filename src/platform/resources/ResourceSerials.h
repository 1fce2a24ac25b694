// Serial numbers of CPU resources that the renderer mirrors on the GPU, and the serials of
// those destroyed since the renderer last looked (so it frees their copies on its thread).
// Resources may be made on a worker thread (a shoe prepared ahead of its level), so both the
// count and the list of released serials take calls from any thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class ResourceSerials {
public:
    std::uint64_t Next() { return ++last_; }
    void Release(std::uint64_t serial) {
        const std::lock_guard lock(mutex_);
        released_.push_back(serial);
    }
    std::vector<std::uint64_t> TakeReleased() {
        std::vector<std::uint64_t> out;
        const std::lock_guard lock(mutex_);
        out.swap(released_);
        return out;
    }

    // One registry per kind of resource. Never destroyed: a resource held by another static
    // is released during exit, after ordinary function statics are gone.
    static ResourceSerials& Textures();
    static ResourceSerials& Meshes();
    static ResourceSerials& RenderTextures();

private:
    std::atomic<std::uint64_t> last_ = 0;
    std::mutex mutex_;
    std::vector<std::uint64_t> released_;
};

} // namespace engine
