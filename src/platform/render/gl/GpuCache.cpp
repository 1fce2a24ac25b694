/*
 * Mirrors CPU textures, meshes and render targets as GL objects, keyed by each asset's serial and
 * made on first request. Later requests compare versions, so unchanged assets cost a lookup, and
 * textures whose storage is the same send just their dirty rectangle. Uploads are added to the
 * renderer's stats. Objects of destroyed assets stay until CollectReleased drains the released
 * serials. Apart from Abandon, which drops every name without calling GL, the work here needs the
 * owning context to be current.
 */
#include "platform/render/gl/GpuCache.h"

#include <cstddef>
#include <string>

#include "platform/base/Check.h"
#include "platform/render/gl/Renderer.h"

namespace engine {

namespace {
// The four bytes of c go to GL as one RGBA texel, so Color32 must lie in memory in r, g, b, a
// order. The new texture stays bound on the active unit.
GLuint MakeSolidTexture(Color32 c) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

// Interleaved mesh vertex: position, normal, texture coordinate.
struct MeshVertex {
    // Eight tightly packed floats, 32 bytes: position at 0, normal at 12, texture coordinate at
    // 24. The attribute pointers set in Mesh() follow this layout.
    float px, py, pz, nx, ny, nz, u, v;
};
} // namespace

GpuCache::GpuCache(RenderStats& stats) : stats_(stats) {
    // White leaves a product of colour and texel unchanged. The mask's alpha of 0 means painted
    // everywhere, which is how a Lit surface without a mask must look.
    white_ = MakeSolidTexture({255, 255, 255, 255});
    paintedMask_ = MakeSolidTexture({255, 255, 255, 0});
}

GpuCache::~GpuCache() {
    for (auto& [serial, t] : textures_)
        glDeleteTextures(1, &t.name);
    for (auto& [serial, m] : meshes_)
        FreeMesh(m);
    for (auto& [serial, t] : targets_)
        FreeTarget(t);
    if (white_) glDeleteTextures(1, &white_);
    if (paintedMask_) glDeleteTextures(1, &paintedMask_);
}

// Returns with the texture bound to the active unit. Because it takes the dirty rectangle, the
// pending changes count as delivered once this returns.
GLuint GpuCache::Texture(Texture2D& texture) {
    GpuTexture& t = textures_[texture.Serial()];
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Filter and wrap belong to the GL texture object, so they are sent again only when the
    // asset's modes differ from those last applied.
    if (!t.paramsSet || t.filter != texture.filterMode || t.wrap != texture.wrapMode) {
        const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.filter = texture.filterMode;
        t.wrap = texture.wrapMode;
        t.paramsSet = true;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const int w = texture.width(), h = texture.height();
    // New storage or a new size cannot be patched with a sub-image, so the whole texture is sent
    // again.
    if (t.storageVersion != texture.StorageVersion() || t.width != w || t.height != h) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture.Data());
        // The full upload already covers any pending rectangle; taking it here keeps the next call
        // from sending those texels twice.
        texture.TakeDirtyRect();
        t.storageVersion = texture.StorageVersion();
        t.width = w;
        t.height = h;
        ++stats_.textureFullUploads;
        stats_.texelsUploaded += static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
        return t.name;
    }
    const IntRect r = texture.TakeDirtyRect().Intersect({0, 0, w, h});
    if (r.Empty()) return t.name;
    // Only the rectangle travels: the row length lets GL step through the full-width rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
    // Data() points at the first texel of the whole image, so GL must skip to the rectangle. With
    // w = 256 and a 30x5 rectangle at (10, 20), reading starts at texel 20 * 256 + 10 = 5130 and
    // 150 texels are sent instead of a full image.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.Data());
    // Unpack settings are context-wide; left in place, they would make the next full upload read
    // its rows from the wrong offsets.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    ++stats_.textureRectUploads;
    stats_.texelsUploaded += static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height);
    return t.name;
}

// Rebuilds the buffers when the mesh's version has changed. Null means there is nothing to draw.
const GpuMesh* GpuCache::Mesh(const engine::Mesh& mesh) {
    GpuMesh& m = meshes_[mesh.Serial()];
    // An empty submesh list at the current version records a mesh without drawable triangles, so
    // it is not rebuilt on each call.
    if (m.version == mesh.Version()) return m.submeshes.empty() ? nullptr : &m;

    const std::size_t n = mesh.positions.size();
    std::vector<MeshVertex> vertices(n);
    // Normals and texture coordinates count only when there is exactly one per vertex; otherwise
    // all vertices get an up normal or a zero coordinate.
    const bool hasNormals = mesh.normals.size() == n, hasUvs = mesh.uvs.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 nn = hasNormals ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = hasUvs ? mesh.uvs[i] : Vec2(0);
        vertices[i] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y};
    }
    // Indices past the vertex list would make GL read outside the buffer: such triangles go.
    std::vector<std::uint32_t> indices;
    m.submeshes.clear();
    std::size_t dropped = 0;
    for (const auto& sub : mesh.submeshes) {
        // Offsets count indices, not bytes. Submeshes of 6 and 3 indices give {0, 6} and {6, 3};
        // if one triangle of the first is dropped, they give {0, 3} and {3, 3}.
        GpuMesh::Range range{static_cast<GLsizei>(indices.size()), 0};
        // One or two leftover indices at the end are ignored. Writing i + 2 < size avoids the
        // unsigned wrap that size - 2 would have on a short list.
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= n || sub[i + 1] >= n || sub[i + 2] >= n) {
                ++dropped;
                continue;
            }
            indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
        }
        range.count = static_cast<GLsizei>(indices.size()) - range.offset;
        // A submesh that ends up empty still gets its range, so submesh numbers keep matching the
        // asset's.
        m.submeshes.push_back(range);
    }
    SM_CHECK_SAY(dropped == 0, "Renderer: mesh \"" + mesh.name + "\" has " + std::to_string(dropped) +
                                   " triangles with indices past its vertices; they are not drawn");
    // Stored before the empty case returns, so that result is remembered too.
    m.version = mesh.Version();
    m.localBounds = mesh.ComputeBounds();
    m.vertexCount = n;
    if (indices.empty()) {
        FreeMesh(m);
        m.submeshes.clear();
        return nullptr;
    }
    // The names are kept across versions; glBufferData below replaces the contents.
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so the vertex array must be
    // bound first. Indices are 32-bit, and draws must use GL_UNSIGNED_INT.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    // Meshes carry no data for attribute 3; while it is disabled, the shader reads the context's
    // current constant value for it.
    glDisableVertexAttribArray(3);
    glBindVertexArray(0);
    ++stats_.meshUploads;
    return &m;
}

// A changed version, as after Release(), discards the old framebuffer and makes a cleared one.
const GpuTarget* GpuCache::Target(const RenderTexture& rt) {
    GpuTarget& t = targets_[rt.Serial()];
    // A target that could not be made is not retried (and logged) every frame.
    if (t.version == rt.Version()) return t.fbo ? &t : nullptr;
    FreeTarget(t);
    t.width = rt.width();
    t.height = rt.height();
    t.version = rt.Version();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so it must be
    // replaced before the target can be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    GLint previous = 0;
    // The caller may have another framebuffer bound, so its binding is put back below. The
    // viewport, scissor, depth mask and clear values are not restored.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (rt.depth() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        // Any positive depth other than 16 or 24 gets 24-bit depth with stencil, attached at the
        // combined point so that both parts are used.
        const GLenum format = rt.depth() == 16   ? GL_DEPTH_COMPONENT16
                              : rt.depth() == 24 ? GL_DEPTH_COMPONENT24
                                                 : GL_DEPTH24_STENCIL8;
        glRenderbufferStorage(GL_RENDERBUFFER, format, t.width, t.height);
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, t.depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // glClear obeys the scissor test and the depth mask, so earlier state could otherwise
        // leave part of the target uncleared.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, t.width, t.height);
        glClearColor(0, 0, 0, 0);
        glDepthMask(GL_TRUE);
        glClearDepthf(1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!SM_CHECK_SAY(complete, "Renderer: cannot make a " + std::to_string(t.width) + "x" +
                                    std::to_string(t.height) + " render target")) {
        // FreeTarget zeroes the names but keeps the version, so a zero fbo at the current version
        // marks the failure until Release() raises the version.
        FreeTarget(t);
        return nullptr;
    }
    return &t;
}

void GpuCache::CollectReleased() {
    for (auto serial : Texture2D::TakeReleasedSerials()) {
        auto it = textures_.find(serial);
        // An asset destroyed before it was ever used here has no entry.
        if (it == textures_.end()) continue;
        glDeleteTextures(1, &it->second.name);
        textures_.erase(it);
    }
    for (auto serial : engine::Mesh::TakeReleasedSerials()) {
        auto it = meshes_.find(serial);
        if (it == meshes_.end()) continue;
        FreeMesh(it->second);
        meshes_.erase(it);
    }
    for (auto serial : RenderTexture::TakeReleasedSerials()) {
        auto it = targets_.find(serial);
        if (it == targets_.end()) continue;
        FreeTarget(it->second);
        targets_.erase(it);
    }
}

// For a lost context, whose objects are already gone. Deleting the old names later could hit
// unrelated objects in a new context; with the maps empty and the names zero, the destructor
// deletes nothing.
void GpuCache::Abandon() {
    textures_.clear();
    meshes_.clear();
    targets_.clear();
    white_ = paintedMask_ = 0;
}

void GpuCache::FreeTarget(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names make a second call harmless and let Target() fill the same entry again.
    t.fbo = t.color = t.depth = 0;
}

void GpuCache::FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // Mesh() takes a zero vao as the sign to generate all three names anew.
    m.vao = m.vbo = m.ibo = 0;
}

} // namespace engine
