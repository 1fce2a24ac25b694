#include "platform/render/gl/UiGlRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/log/Log.h"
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
const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
in vec2 vPos;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vClip;
in vec4 vParams;
out vec4 fragColor;
void main() {
    if (vPos.x < vClip.x || vPos.y < vClip.y || vPos.x > vClip.z || vPos.y > vClip.w) discard;
    vec4 t = texture(uTex, vUv);
    if (vParams.x < 0.5) {
        fragColor = vColor * t;
        return;
    }
    float d = t.a;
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
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// GL takes buffer offsets as pointers.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

struct UiGlRenderer::Gpu {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint uScreen = -1, uTex = -1;
    // Plain images without a sprite sample this; it goes through the renderer like any texture.
    Texture2D white{1, 1};

    Gpu() { white.Fill({255, 255, 255, 255}); }
    ~Gpu() {
        if (ibo) glDeleteBuffers(1, &ibo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
    }
};

UiGlRenderer::UiGlRenderer() = default;
UiGlRenderer::~UiGlRenderer() = default;

void UiGlRenderer::Abandon() {
    if (gpu_) gpu_->program = gpu_->vao = gpu_->vbo = gpu_->ibo = 0;
}

void UiGlRenderer::Draw(const UiBatch& batch, const ScreenTarget& target, Renderer& renderer) {
    lastDrawCalls_ = 0;
    if (failed_ || batch.commands.empty() || target.width <= 0 || target.height <= 0) return;
    // Textures reach the GPU through the renderer's cache (dirty-rectangle uploads, freeing).
    if (!renderer.ok()) return;
    if (!gpu_) {
        auto g = std::make_unique<Gpu>();
        std::string error;
        g->program = CompileProgram(kVertexShader, kFragmentShader, error);
        if (!g->program) {
            Log::Line("UI shader did not build: " + error);
            failed_ = true;
            return;
        }
        g->uScreen = glGetUniformLocation(g->program, "uScreen");
        g->uTex = glGetUniformLocation(g->program, "uTex");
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
    glUseProgram(g.program);
    glUniform2f(g.uScreen, static_cast<float>(target.width), static_cast<float>(target.height));
    glUniform1i(g.uTex, 0);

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
        glBindTexture(GL_TEXTURE_2D, handles[i]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       Offset(cmd.firstIndex * sizeof(std::uint32_t)));
        ++lastDrawCalls_;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
