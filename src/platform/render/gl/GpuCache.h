// GPU copies of CPU resources, keyed by the resources' serials (renderer-internal; needs the
// GL context current for every call).
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture2D.h"

namespace engine {

struct RenderStats;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range {
        GLsizei offset = 0; // in indices
        GLsizei count = 0;
    };
    std::vector<Range> submeshes;
    Bounds localBounds;
    std::uint32_t version = 0;
    std::size_t vertexCount = 0;
};

struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::uint32_t version = 0;
};

class GpuCache {
public:
    explicit GpuCache(RenderStats& stats);
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Binds nothing; returns the texture's name after bringing it up to date.
    GLuint Texture(Texture2D& texture);
    GLuint White() const { return white_; }
    // Alpha 0 everywhere: a surface without a paint mask counts as painted.
    GLuint PaintedMask() const { return paintedMask_; }
    // None for a mesh with no drawable triangles.
    const GpuMesh* Mesh(const engine::Mesh& mesh);
    // None when the framebuffer cannot be made (logged).
    const GpuTarget* Target(const RenderTexture& target);

    // Frees the copies of resources destroyed since the last call.
    void CollectReleased();
    // Forgets every copy without GL calls (the context is gone with them).
    void Abandon();

private:
    struct GpuTexture {
        GLuint name = 0;
        int width = 0, height = 0;
        std::uint32_t storageVersion = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
        bool paramsSet = false;
    };
    void FreeTarget(GpuTarget& t);
    void FreeMesh(GpuMesh& m);

    RenderStats& stats_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTarget> targets_;
    GLuint white_ = 0, paintedMask_ = 0;
};

} // namespace engine
