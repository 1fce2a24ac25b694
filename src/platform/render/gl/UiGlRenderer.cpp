#include "platform/render/gl/UiGlRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Check.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/Renderer.h"

namespace engine {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vPos;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vClip;
out vec4 vParams;
void main() {
    vPos = aPos;
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vClip = aClip;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixel positions need highp: mediump cannot tell neighbouring pixels apart at phone sizes.
// The fragment program comes in three variants: most draw calls are plain images inside their
// clip rectangles, and a software rasteriser (or a phone's GPU) pays for every instruction and
// for the discard on every UI pixel, so the clip test and the distance-field path are compiled
// in only for the draw calls that need them (TEXT: the shade read per vertex, clip included).
const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D uTex;
in vec2 vPos;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vClip;
in vec4 vParams;
out vec4 fragColor;
#if TEXT
vec4 Sdf(float d) {
    float w = max(fwidth(d) * 0.7, 0.0001) + vParams.z;
    float face = smoothstep(0.5 - w, 0.5 + w, d);
    vec4 c = vColor;
    if (vParams.y > 0.0) {
        float edge = 0.5 - vParams.y;
        float outer = smoothstep(edge - w, edge + w, d);
        c.rgb = mix(vOutline.rgb, vColor.rgb, face);
        c.a = mix(vOutline.a, vColor.a, face) * outer;
    } else {
        c.a *= face;
    }
    return c;
}
#endif
void main() {
#if CLIP || TEXT
    if (vPos.x < vClip.x || vPos.y < vClip.y || vPos.x > vClip.z || vPos.y > vClip.w) discard;
#endif
    vec4 t = texture(uTex, vUv);
#if TEXT
    if (vParams.x < 0.5) {
        fragColor = vColor * t;
        return;
    }
    vec4 c = Sdf(t.a);
    if (c.a <= 0.0) discard;
    fragColor = c;
#else
    fragColor = vColor * t;
#endif
}
)";

// GL takes buffer offsets as pointers.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

// What a draw call's fragments need, from its vertices.
enum Variant { kImage, kImageClipped, kText, kVariants };

Variant VariantOf(const UiBatch& batch, const UiDrawCommand& cmd, float width, float height) {
    bool text = false, clipped = false;
    for (std::uint32_t i = cmd.firstIndex, e = cmd.firstIndex + cmd.indexCount; i < e && !text; ++i) {
        const UiVertex& v = batch.vertices[batch.indices[i]];
        text = v.params[0] >= 0.5f;
        // Triangles and clip rectangles are convex: a triangle whose corners lie inside its
        // clip loses no fragment to it. A clip edge on or past the screen's clips nothing.
        clipped = clipped || (v.x < v.clip[0] && v.clip[0] > 0) || (v.y < v.clip[1] && v.clip[1] > 0) ||
                  (v.x > v.clip[2] && v.clip[2] < width) || (v.y > v.clip[3] && v.clip[3] < height);
    }
    return text ? kText : clipped ? kImageClipped : kImage;
}

GLuint CompileVariant(Variant variant, std::string& error) {
    const std::string fragment = std::string("#version 300 es\n#define CLIP ") +
                                 (variant == kImageClipped ? "1" : "0") + "\n#define TEXT " +
                                 (variant == kText ? "1" : "0") + "\n" + kFragmentShader;
    return CompileProgram(kVertexShader, fragment.c_str(), error);
}

} // namespace

struct UiGlRenderer::Gpu {
    struct Program {
        GLuint id = 0;
        GLint uScreen = -1, uTex = -1;
    };
    Program programs[kVariants];
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Plain images without a sprite sample this; it goes through the renderer like any texture.
    Texture2D white{1, 1};

    Gpu() { white.Fill({255, 255, 255, 255}); }
    ~Gpu() {
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        for (const Program& p : programs)
            if (p.id) glDeleteProgram(p.id);
    }
};

UiGlRenderer::UiGlRenderer() = default;
UiGlRenderer::~UiGlRenderer() = default;

void UiGlRenderer::Abandon() {
    if (!gpu_) return;
    for (Gpu::Program& p : gpu_->programs)
        p.id = 0;
    gpu_->vao = gpu_->vbo = gpu_->ibo = 0;
}

void UiGlRenderer::Draw(const UiBatch& batch, const ScreenTarget& target, Renderer& renderer) {
    lastDrawCalls_ = lastTriangles_ = 0;
    if (failed_ || batch.commands.empty() || target.width <= 0 || target.height <= 0) return;
    // Textures reach the GPU through the renderer's cache (dirty-rectangle uploads, freeing).
    if (!renderer.ok()) return;
    if (!gpu_) {
        auto g = std::make_unique<Gpu>();
        std::string error;
        for (int v = 0; v < kVariants; ++v) {
            Gpu::Program& p = g->programs[v];
            p.id = CompileVariant(static_cast<Variant>(v), error);
            if (!SM_CHECK_SAY(p.id, "UI shader did not build: " + error)) {
                failed_ = true;
                return;
            }
            p.uScreen = glGetUniformLocation(p.id, "uScreen");
            p.uTex = glGetUniformLocation(p.id, "uTex");
        }
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        const GLsizei stride = sizeof(UiVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, outline)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, clip)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, params)));
        glBindVertexArray(0);
        gpu_ = std::move(g);
    }
    Gpu& g = *gpu_;
    // Uploads happen here, before any of the UI's own GL state is bound.
    handles_.clear();
    for (const UiDrawCommand& cmd : batch.commands) {
        if (cmd.renderTexture)
            handles_.push_back(renderer.TextureHandle(*cmd.renderTexture));
        else
            handles_.push_back(renderer.TextureHandle(cmd.texture ? *cmd.texture : g.white));
    }
    const std::vector<unsigned>& handles = handles_;

    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float width = static_cast<float>(target.width), height = static_cast<float>(target.height);
    for (const Gpu::Program& p : g.programs) {
        glUseProgram(p.id);
        glUniform2f(p.uScreen, width, height);
        glUniform1i(p.uTex, 0);
    }
    int bound = -1;

    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint32_t)), batch.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < batch.commands.size(); ++i) {
        const UiDrawCommand& cmd = batch.commands[i];
        if (cmd.indexCount == 0) continue;
        const int variant = VariantOf(batch, cmd, width, height);
        if (variant != bound) glUseProgram(g.programs[variant].id);
        bound = variant;
        glBindTexture(GL_TEXTURE_2D, handles[i]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       Offset(cmd.firstIndex * sizeof(std::uint32_t)));
        ++lastDrawCalls_;
        lastTriangles_ += cmd.indexCount / 3;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
