// Serial numbers of CPU resources that the renderer mirrors on the GPU, and the serials of
// those destroyed since the renderer last looked (so it frees their copies on its thread).
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class ResourceSerials {
public:
    std::uint64_t Next() { return ++last_; }
    void Release(std::uint64_t serial) { released_.push_back(serial); }
    std::vector<std::uint64_t> TakeReleased() {
        std::vector<std::uint64_t> out;
        out.swap(released_);
        return out;
    }

    // One registry per kind of resource. Never destroyed: a resource held by another static
    // is released during exit, after ordinary function statics are gone.
    static ResourceSerials& Textures();
    static ResourceSerials& Meshes();
    static ResourceSerials& RenderTextures();

private:
    std::uint64_t last_ = 0;
    std::vector<std::uint64_t> released_;
};

} // namespace engine
