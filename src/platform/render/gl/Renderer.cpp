/*
 * Draws a world's cameras, overlay drawers and UI batches with OpenGL ES 3, and copies rendered
 * pixels back into textures. Each camera or screen pass fills one shared Pass record; draw calls
 * then go through ApplyMaterial, which sends the pass's values to a shader program once and
 * otherwise changes only the GL state that differs from the cached GlState. Code that runs its own
 * GL must therefore be followed by an Invalidate. GlDrawContext is the handle given to custom
 * drawables, and it forwards to the same Impl methods. Entry points that draw or read back do
 * nothing until construction or ContextRestored has set ok.
 */
#include "platform/render/gl/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/Check.h"
#include "platform/render/Camera.h"
#include "platform/render/CustomDrawable.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/ShaderLibrary.h"
#include "platform/render/gl/UiGlRenderer.h"
#include "platform/scene/GameObject.h"

namespace engine {

// Position takes bytes 0 to 11, uv 12 to 19 and color 20 to 23, with no padding. MakeStreamBuffers
// describes the same layout to GL, so a change to DrawVertex needs a matching change there.
static_assert(sizeof(DrawVertex) == 24 && offsetof(DrawVertex, uv) == 12 && offsetof(DrawVertex, color) == 20,
              "DrawVertex is uploaded as it lies in memory");
// ReadPixels lets glReadPixels write straight into an array of Color32, four bytes to a pixel; a
// larger struct would shift every texel after the first.
static_assert(sizeof(Color32) == 4, "texels are read and written as GL_RGBA bytes");

namespace {

// GL state as last set by the renderer; -1 means unknown (after a drawer ran its own GL).
struct GlState {
    // Because -1 equals neither 0 nor 1, the first SetDepth or front-face change after Invalidate
    // always reaches GL, even when it asks for the state GL already has.
    int blend = -1, depthTest = -1, depthWrite = -1, cull = -1, frontCw = -1;
    GLuint program = 0;
    // The program name is unsigned and has no -1 to stand for unknown, so this flag does that job.
    bool programKnown = false;
    void Invalidate() { *this = GlState{}; }
};

// Everything the draw methods need to know about the current camera or screen pass. It is rebuilt
// from defaults at the start of each pass, so nothing carries over from the one before.
struct Pass {
    const Camera* camera = nullptr;
    Mat4 view{1}, projection{1}, viewProjection{1};
    Vec3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    bool depthTest = false;
    bool mirrored = false; // camera views mirror z: front faces turn clockwise on screen
    IntRect viewport;
    // Compared with the serial stored in each ShaderProgram to tell whether that program has this
    // pass's uniforms. The fields above and below must be final before the first draw of the pass,
    // since a later change would not reach a program that was already served.
    std::uint64_t serial = 0;
    Vec3 lightDirection{0, -1, 0};
    Vec3 lightColor{1};
    Vec3 ambientSky{0.5f}, ambientGround{0.3f};
    Vec4 rim{1, 1, 1, 0};
};

// One entry in a camera's sorted draw list: either a submesh with its material and matrix, or a
// custom drawable. When custom is set, the mesh and material are left empty and must not be read.
struct Item {
    int queue = 0;
    float distance = 0;
    MaterialPtr material;
    const GpuMesh* mesh = nullptr;
    int submesh = 0;
    Mat4 model{1};
    CustomDrawable* custom = nullptr;
};

// Tests the eight corners of the box in clip space, before any division by w. The box is rejected
// only if all eight lie beyond the same plane. A box whose corners are outside different planes is
// kept even if none of it is visible, so the test may draw too much but does not drop a visible
// box.
bool OutsideFrustum(const Mat4& clipFromLocal, const Bounds& b) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose max or min for x, y and z: i = 5 (binary 101) gives max
        // x, min y, max z.
        const Vec4 p = clipFromLocal * Vec4((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                            (i & 4) ? b.max.z : b.min.z, 1.f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int o : outside)
        if (o == 8) return true;
    return false;
}

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

} // namespace

struct Renderer::Impl {
    World* world = nullptr;
    bool ok = false;
    // Tells a lost context from a start that failed. ContextRestored rebuilds only in the first
    // case.
    bool lost = false; // the context went away after a good start (ContextLost)
    RenderStats stats;
    // The cache is given a reference to stats, so stats must stay declared before it and be
    // destroyed after it.
    std::unique_ptr<GpuCache> cache;
    ShaderLibrary shaders;
    int width = 540, height = 960;
    GLuint screenFbo = 0;
    bool screenKnown = false;
    // Raised before use, so real passes start at 1 and differ from the 0 of a default Pass. It is
    // not reset when the context is lost.
    std::uint64_t passSerial = 0;
    Pass pass;
    GlState state;
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
    // Scratch storage kept between calls to save allocations. DrawBillboards fills the vertices
    // and DrawQuadList the indices, so the two can be in use in the same draw without overwriting
    // each other.
    std::vector<DrawVertex> scratchVertices;
    std::vector<std::uint32_t> scratchIndices;
    std::vector<Item> items;
    std::unique_ptr<UiGlRenderer> ui; // made on the first canvas drawn

    // The world set by InstallRenderer or the constructor wins; the current world is only a
    // fallback, and the result can still be null.
    World* TheWorld() const { return world ? world : World::CurrentOrNull(); }

    // The screen's size is the world input's: every backend keeps that at its drawable size,
    // and cameras convert screen points with it.
    void SyncSize() {
        // Without a world the last known size stays. The clamp to 1 keeps later divisions and
        // projections from meeting a zero size.
        if (World* w = TheWorld()) {
            width = std::max(1, w->input().screenWidth());
            height = std::max(1, w->input().screenHeight());
        }
    }

    GLuint ScreenFbo() {
        // The screen is whatever framebuffer is bound at the first query, which need not be 0.
        // That query must come before the renderer binds a render target, or the target would be
        // taken for the screen; Render and RenderCamera ask early for this reason.
        if (!screenKnown) {
            GLint b = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &b);
            screenFbo = static_cast<GLuint>(b);
            screenKnown = true;
        }
        return screenFbo;
    }

    void MakeStreamBuffers() {
        glGenVertexArrays(1, &streamVao);
        glGenBuffers(1, &streamVbo);
        glGenBuffers(1, &streamIbo);
        // The vertex array must be bound first because it records the index buffer binding and the
        // attribute setup. Each glVertexAttribPointer also captures the buffer bound to
        // GL_ARRAY_BUFFER at that moment, so streamVbo has to be bound before them.
        glBindVertexArray(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
        const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
        // Attribute 1 is the normal, which DrawVertex lacks. With its array off, the shader reads
        // the constant that DrawStream sets.
        glDisableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
        glEnableVertexAttribArray(3);
        // GL_TRUE normalizes the bytes, so a channel of 255 arrives in the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
        // Unbinding keeps a later index buffer binding elsewhere from being recorded in the stream
        // vertex array.
        glBindVertexArray(0);
    }

    // Forgets every GL object without GL calls (the context is gone with them).
    void Abandon() {
        if (cache) cache->Abandon();
        shaders.Abandon();
        if (ui) ui->Abandon();
        // Dropping the UI renderer makes DrawUiBatch build a new one on its next call, with
        // objects that belong to the context current by then.
        ui.reset();
        streamVao = streamVbo = streamIbo = 0;
        screenKnown = false;
        state.Invalidate();
    }

    void FreeStreamBuffers() {
        if (streamVao) glDeleteVertexArrays(1, &streamVao);
        if (streamVbo) glDeleteBuffers(1, &streamVbo);
        if (streamIbo) glDeleteBuffers(1, &streamIbo);
        streamVao = streamVbo = streamIbo = 0;
    }

    // ---- state ----

    void SetBlend(BlendMode b) {
        // Compares with the cached mode first, so a run of draws with the same blending costs no
        // GL calls here.
        const int v = static_cast<int>(b);
        if (state.blend == v) return;
        state.blend = v;
        if (b == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // Destination alpha accumulates coverage, so a screen or render target stays opaque
        // where opaque geometry or a solid clear put it.
        if (b == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }

    // The two flags are cached separately. The depth function is set only when testing is switched
    // on, so code that changes it must be followed by Invalidate, as is done after custom
    // drawables and overlay drawers.
    void SetDepth(bool test, bool write) {
        if (state.depthTest != static_cast<int>(test)) {
            state.depthTest = test;
            if (test) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        if (state.depthWrite != static_cast<int>(write)) {
            state.depthWrite = write;
            glDepthMask(write ? GL_TRUE : GL_FALSE);
        }
    }

    void SetCull(CullMode c, bool frontCw) {
        if (state.cull != static_cast<int>(c)) {
            state.cull = static_cast<int>(c);
            if (c == CullMode::Off) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(c == CullMode::Back ? GL_BACK : GL_FRONT);
            }
        }
        // Front-facing also decides which way the lit shaders turn the normal, so it is set
        // even when nothing is culled.
        if (state.frontCw != static_cast<int>(frontCw)) {
            state.frontCw = frontCw;
            glFrontFace(frontCw ? GL_CW : GL_CCW);
        }
    }

    // Expects sp to be the bound program, since glUniform calls write to the current one. Uniform
    // values stay with their program, so one upload per program and pass is enough however often
    // draws switch between programs.
    void UsePassUniforms(ShaderProgram& sp) {
        if (sp.passSerial == pass.serial) return;
        sp.passSerial = pass.serial;
        glUniformMatrix4fv(sp.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
        glUniform3fv(sp.cameraPosition, 1, glm::value_ptr(pass.position));
        glUniform3fv(sp.lightDirection, 1, glm::value_ptr(pass.lightDirection));
        glUniform3fv(sp.lightColor, 1, glm::value_ptr(pass.lightColor));
        glUniform3fv(sp.ambientSky, 1, glm::value_ptr(pass.ambientSky));
        glUniform3fv(sp.ambientGround, 1, glm::value_ptr(pass.ambientGround));
        glUniform4fv(sp.rim, 1, glm::value_ptr(pass.rim));
    }

    // Prepares the program, fixed state and uniforms for one draw. The program comes first because
    // the uniform calls that follow act on it; the model matrix and colors are sent on each call
    // because they can differ between draws of one pass.
    void ApplyMaterial(const Material& m, const Mat4& model) {
        ShaderProgram& sp = shaders.Get(m.shader());
        if (!state.programKnown || state.program != sp.program) {
            glUseProgram(sp.program);
            state.program = sp.program;
            state.programKnown = true;
        }
        UsePassUniforms(sp);
        SetBlend(m.blendMode());
        // Transparent materials are tested against depth but do not write it, so one blended
        // surface does not hide another drawn after it. In a screen pass depthTest is false, which
        // turns off both.
        SetDepth(pass.depthTest, pass.depthTest && !m.transparent());
        // A negative determinant means the model matrix mirrors the mesh and flips its winding.
        // Under a camera (mirrored is true), a scale of (-1, 1, 1) has determinant -1, so true !=
        // true gives false and front faces are counter-clockwise; an unmirrored model gives
        // clockwise.
        const bool negative = glm::determinant(Mat4(model)) < 0;
        SetCull(m.cullMode(), pass.mirrored != negative);

        glUniformMatrix4fv(sp.model, 1, GL_FALSE, glm::value_ptr(model));
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling: a scale of (2, 1, 1) multiplies normals by (0.5, 1, 1). The shader has to
        // normalize the result if it needs unit length.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix3fv(sp.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const Color c = m.color(), p = m.primerColor();
        glUniform4f(sp.color, c.r, c.g, c.b, c.a);
        glUniform4f(sp.primer, p.r, p.g, p.b, p.a);

        glActiveTexture(GL_TEXTURE0);
        if (m.mainTexture())
            cache->Texture(*m.mainTexture());
        else
            glBindTexture(GL_TEXTURE_2D, cache->White());
        glActiveTexture(GL_TEXTURE1);
        if (m.maskTexture())
            cache->Texture(*m.maskTexture());
        else
            glBindTexture(GL_TEXTURE_2D, cache->PaintedMask());
        glActiveTexture(GL_TEXTURE0);
    }

    // ---- drawing ----

    void DrawSubmesh(const GpuMesh& gm, int submesh, const Material& m, const Mat4& model) {
        // The submesh index is not checked here; callers must pass one within gm.submeshes.
        const auto& range = gm.submeshes[static_cast<std::size_t>(submesh)];
        if (range.count <= 0) return;
        ApplyMaterial(m, model);
        glBindVertexArray(gm.vao);
        // Sets the constant value for attribute 3, the vertex color, which applies when the vertex
        // array has no color array enabled. Such constants are context state rather than part of
        // the vertex array, so an earlier draw may have left another value.
        glVertexAttrib4f(3, 1, 1, 1, 1);
        // With a vertex array bound, the last argument is a byte offset into its index buffer.
        // Range offsets count indices, so an offset of 36 becomes 144 bytes.
        glDrawElements(
            GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.offset) * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += range.count / 3;
        ++stats.totalDrawCalls;
        stats.totalTriangles += static_cast<std::uint64_t>(range.count / 3);
    }

    // Uploads and draws immediate geometry, indexed when indices is not null and as a plain
    // triangle list otherwise. Empty input returns before any GL state is touched.
    void DrawStream(const Material& m, const DrawVertex* vertices, std::size_t count,
                    const std::uint32_t* indices, std::size_t indexCount, const Mat4& model) {
        if (count == 0 || (indices && indexCount == 0)) return;
        ApplyMaterial(m, model);
        glBindVertexArray(streamVao);
        // Immediate geometry has no normals: it is lit as if it faced the viewer.
        const Vec3 n = pass.camera ? -pass.forward : Vec3(0, 0, 1);
        glVertexAttrib3f(1, n.x, n.y, n.z);
        // Binding the vertex array brings back streamIbo but not GL_ARRAY_BUFFER, which is not
        // part of it, so the vertex buffer is bound again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        // glBufferData replaces the whole store instead of writing into it, so draws still queued
        // on the old contents are unaffected. It also copies the data, which leaves the caller
        // free to reuse its array afterwards.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(DrawVertex)), vertices,
                     GL_STREAM_DRAW);
        if (indices) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)),
                         indices, GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
            stats.triangles += static_cast<int>(indexCount / 3);
            stats.totalTriangles += indexCount / 3;
        } else {
            // Leftover vertices that form no whole triangle are dropped: 8 vertices draw 6 and
            // count as 2 triangles.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count - count % 3));
            stats.triangles += static_cast<int>(count / 3);
            stats.totalTriangles += count / 3;
        }
        ++stats.drawCalls;
        ++stats.totalDrawCalls;
    }

    void DrawQuadList(const Material& m, const DrawVertex* vertices, std::size_t count, const Mat4& model,
                      bool reverseWinding) {
        // Turns each group of four corners into two triangles that share the diagonal from corner
        // 0 to corner 2. Leftover vertices are ignored: 10 vertices give 2 quads and 12 indices.
        // The second quad has b = 4 and becomes 4,5,6 and 4,6,7, or 4,6,5 and 4,7,6 when reversed.
        const std::size_t quads = count / 4;
        if (quads == 0) return;
        scratchIndices.resize(quads * 6);
        for (std::size_t q = 0; q < quads; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            std::uint32_t* o = &scratchIndices[q * 6];
            if (reverseWinding) {
                o[0] = b, o[1] = b + 2, o[2] = b + 1, o[3] = b, o[4] = b + 3, o[5] = b + 2;
            } else {
                o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
            }
        }
        DrawStream(m, vertices, quads * 4, scratchIndices.data(), scratchIndices.size(), model);
    }

    // Copies the current pass into a context. The context's draws still use the uniforms and state
    // of Impl's pass, so it should be used only until the next pass begins; after that its camera
    // fields and the pass no longer match.
    GlDrawContext MakeContext(Renderer* owner) const {
        GlDrawContext ctx;
        ctx.renderer_ = owner;
        ctx.camera_ = pass.camera;
        ctx.view_ = pass.view;
        ctx.projection_ = pass.projection;
        ctx.cameraPosition_ = pass.position;
        ctx.cameraRight_ = pass.right;
        ctx.cameraUp_ = pass.up;
        ctx.cameraForward_ = pass.forward;
        ctx.targetWidth_ = pass.viewport.width;
        ctx.targetHeight_ = pass.viewport.height;
        return ctx;
    }

    // Writes into pass, so it must run after pass is reset and before the first draw. The key
    // light's direction and color win when there is one; ambient and rim values come from
    // RenderSettings in both cases.
    void SetLighting() {
        World* w = TheWorld();
        RenderSettings& rs = w->Service<RenderSettings>();
        if (const Light* key = Light::KeyOf(*w)) {
            pass.lightDirection = glm::normalize(key->transform()->forward());
            pass.lightColor = Rgb(key->color()) * key->intensity();
        } else {
            const float len = glm::length(rs.defaultLightDirection);
            // A default direction of zero length cannot be normalized, so straight down takes its
            // place.
            pass.lightDirection = len > 0 ? rs.defaultLightDirection / len : Vec3(0, -1, 0);
            pass.lightColor = Rgb(rs.defaultLightColor) * rs.defaultLightIntensity;
        }
        pass.ambientSky = Rgb(rs.ambientSkyColor);
        pass.ambientGround = Rgb(rs.ambientGroundColor);
        pass.rim = Vec4(Rgb(rs.rimColor), rs.rimStrength);
    }

    void DrawCamera(Renderer* owner, Camera& cam) {
        GLuint fbo = 0;
        int tw = width, th = height;
        if (const RenderTexturePtr& rt = cam.targetTexture()) {
            const GpuTarget* t = cache->Target(*rt);
            // Skips the camera before anything is bound or cleared when its target has no
            // framebuffer.
            if (!t) return;
            fbo = t->fbo;
            tw = t->width;
            th = t->height;
        } else {
            fbo = ScreenFbo();
        }
        const Rect r = cam.rect();
        // Rounds the two edges rather than the origin and the size, so neighboring cameras meet
        // without a gap or an overlap. On a width of 541, the halves 0 to 0.5 and 0.5 to 1 become
        // pixels 0 to 271 and 271 to 541, which are 271 and 270 wide.
        const int x0 = static_cast<int>(std::lround(r.x * tw)), y0 = static_cast<int>(std::lround(r.y * th));
        const int x1 = static_cast<int>(std::lround((r.x + r.width) * tw));
        const int y1 = static_cast<int>(std::lround((r.y + r.height) * th));
        const IntRect vp{x0, y0, x1 - x0, y1 - y0};
        if (vp.Empty()) return;

        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(vp.x, vp.y, vp.width, vp.height);
        // glClear ignores the viewport but obeys the scissor, so without this a camera that covers
        // part of the screen would clear all of it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
        GLbitfield clear = 0;
        if (cam.clearFlags() == CameraClearFlags::SolidColor) {
            const Color bg = cam.backgroundColor();
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (cam.clearFlags() == CameraClearFlags::Depth) {
            clear = GL_DEPTH_BUFFER_BIT;
        }
        if (clear) {
            // glClear leaves depth alone while depth writes are off, as they may be after a
            // transparent draw. The cached flag is set alongside so that SetDepth knows the real
            // state.
            glDepthMask(GL_TRUE);
            state.depthWrite = 1;
            glClear(clear);
        }

        const Transform* t = cam.transform();
        pass = Pass{};
        pass.camera = &cam;
        pass.view = cam.worldToCameraMatrix();
        pass.projection = cam.projectionMatrix(static_cast<float>(vp.width) / static_cast<float>(vp.height));
        pass.viewProjection = pass.projection * pass.view;
        pass.position = t->position();
        pass.right = t->right();
        pass.up = t->up();
        pass.forward = t->forward();
        pass.depthTest = true;
        pass.mirrored = true;
        pass.viewport = vp;
        // Set before the first draw, so that every program used in this pass gets its uniforms
        // anew.
        pass.serial = ++passSerial;
        SetLighting();

        // Needs the finished pass: culling uses its viewProjection, and sorting uses its position
        // and forward.
        CollectItems(cam);
        GlDrawContext ctx = MakeContext(owner);
        for (const Item& it : items) {
            if (it.custom) {
                it.custom->Draw(ctx);
                // A drawable may have used GL directly.
                state.Invalidate();
                // GlState does not track the scissor, and a drawable can move it through
                // SetClipRect, so the camera's rectangle is put back for the items that follow.
                glEnable(GL_SCISSOR_TEST);
                glScissor(vp.x, vp.y, vp.width, vp.height);
                continue;
            }
            DrawSubmesh(*it.mesh, it.submesh, *it.material, it.model);
        }
        // Lets go of the materials and raw pointers as soon as the camera is done, while the
        // vector keeps its capacity for the next one.
        items.clear();
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        ++stats.camerasDrawn;
    }

    // Builds the camera's draw list: visible mesh renderers first, then custom drawables, sorted
    // together by queue and distance. Custom drawables pass the layer mask but are not tested
    // against the frustum.
    void CollectItems(const Camera& cam) {
        items.clear();
        World* w = TheWorld();
        const std::uint32_t mask = cam.cullingMask();
        for (MeshRenderer* mr : MeshRenderer::Enabled()) {
            GameObject* go = mr->gameObject();
            // The list of enabled renderers is not tied to one world, so those of other worlds are
            // filtered out here, along with objects about to be destroyed.
            if (&go->world() != w || go->IsDestroyPending() || mr->IsDestroyPending()) continue;
            // Each layer is one bit of the mask: layer 5 is tested against 32.
            if (!(mask & (1u << static_cast<unsigned>(go->layer())))) continue;
            const MeshPtr mesh = mr->mesh();
            if (!mesh) continue;
            const GpuMesh* gm = cache->Mesh(*mesh);
            if (!gm) continue;
            const Mat4& model = go->transform()->localToWorldMatrix();
            if (OutsideFrustum(pass.viewProjection * model, gm->localBounds)) continue;
            const Vec3 center = Vec3(model * Vec4(gm->localBounds.Center(), 1.f));
            // This is depth along the view direction, not straight-line distance, measured at the
            // center of the bounds. All submeshes of a renderer share it, so the stable sort keeps
            // their material order within a queue.
            const float distance = glm::dot(center - pass.position, pass.forward);
            const int subCount = static_cast<int>(gm->submeshes.size());
            // The loop runs over materials, not submeshes. With 3 materials on 2 submeshes, the
            // third draws submesh 1 again on top; with fewer materials than submeshes, the
            // remaining submeshes are not drawn. The clamp relies on a cached mesh having at least
            // one submesh.
            for (int i = 0; i < mr->materialCount(); ++i) {
                const MaterialPtr& m = mr->sharedMaterialAt(i);
                if (!m) continue;
                Item item;
                item.queue = m->renderQueue();
                item.distance = distance;
                item.material = m;
                item.mesh = gm;
                item.submesh = std::min(i, subCount - 1);
                item.model = model;
                items.push_back(std::move(item));
            }
        }
        if (RenderHooks* hooks = w->FindService<RenderHooks>()) {
            for (CustomDrawable* d : hooks->Drawables()) {
                const GameObject* go = d->DrawableObject();
                if (!go || !go->activeInHierarchy() || go->IsDestroyPending()) continue;
                if (!(mask & (1u << static_cast<unsigned>(go->layer())))) continue;
                Item item;
                item.queue = d->DrawQueue();
                item.distance = glm::dot(d->DrawSortPoint() - pass.position, pass.forward);
                item.custom = d;
                items.push_back(std::move(item));
            }
        }
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            // Opaque near to far lets the depth test skip hidden fragments; blended far to near
            // so that nearer layers blend over farther ones.
            if (a.queue < kRenderQueueFirstTransparent) return a.distance < b.distance;
            return a.distance > b.distance;
        });
    }

    // Starts a pass without a camera in which one unit is one pixel and the origin is the bottom
    // left corner: at 540 by 960, (0, 0) maps to clip (-1, -1) and (540, 960) to (1, 1). Depth
    // testing and mirroring keep their false defaults, so draw order alone decides what ends up on
    // top.
    void BeginScreenPass() {
        pass = Pass{};
        pass.view = Mat4(1);
        pass.projection =
            glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f);
        pass.viewProjection = pass.projection;
        pass.position = Vec3(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 1.f);
        pass.forward = Vec3(0, 0, -1);
        pass.viewport = {0, 0, width, height};
        pass.serial = ++passSerial;
        SetLighting();
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenFbo());
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
    }

    // Gives the drawer a plain starting state on the screen framebuffer. The cache is invalidated
    // before the call because the lines above bypass it and the drawer may draw through this
    // renderer, and again afterwards because the drawer may have used GL directly.
    void RunDrawer(OverlayDrawer& d) {
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenFbo());
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        state.Invalidate();
        d.Draw({width, height});
        state.Invalidate();
    }
};

// ---- Renderer --------------------------------------------------------------------------------

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    impl_->world = World::CurrentOrNull();
    // glGetString returns null without a current context. An early return here or below leaves ok
    // false, and the object stays usable but draws nothing.
    SM_CHECK_SAY_OR_RETURN(glGetString(GL_VERSION), "Renderer: no GL context; nothing will be drawn", );
    std::string error;
    SM_CHECK_SAY_OR_RETURN(impl_->shaders.Build(error), "Renderer: shaders do not build: " + error, );
    impl_->cache = std::make_unique<GpuCache>(impl_->stats);
    impl_->MakeStreamBuffers();
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] > 0 && vp[3] > 0) {
        impl_->width = vp[2];
        impl_->height = vp[3];
    } else if (impl_->world) {
        impl_->width = impl_->world->input().screenWidth();
        impl_->height = impl_->world->input().screenHeight();
    }
    // Set last, so ok implies that the shaders, the cache and the stream buffers exist.
    impl_->ok = true;
}

Renderer::~Renderer() {
    if (!impl_->ok) return;
    // The context may already be gone (a backend torn down before the world): then there is
    // nothing left to free on the GPU.
    if (!glGetString(GL_VERSION)) {
        impl_->Abandon();
        return;
    }
    impl_->ui.reset();
    impl_->FreeStreamBuffers();
    impl_->cache.reset();
}

bool Renderer::ok() const { return impl_->ok; }

void Renderer::ContextLost() {
    Impl& im = *impl_;
    if (!im.ok) return;
    im.Abandon();
    im.cache.reset(); // holds nothing now: its destructor makes no GL call
    // From here on, drawing calls return early until ContextRestored succeeds.
    im.ok = false;
    im.lost = true;
}

bool Renderer::ContextRestored() {
    Impl& im = *impl_;
    // A renderer that never started, or never lost its context, just reports its current state.
    // After a failed restore lost stays true, so the call can be repeated.
    if (!im.lost) return im.ok;
    SM_CHECK_SAY_OR_RETURN(glGetString(GL_VERSION),
                           "Renderer: the restored GL context cannot be used; nothing will be drawn", false);
    std::string error;
    if (!SM_CHECK_SAY(im.shaders.Build(error),
                      "Renderer: shaders do not build on the restored context: " + error)) {
        im.shaders.Abandon(); // the context may be lost again: nothing is freed by name
        return false;
    }
    im.cache = std::make_unique<GpuCache>(im.stats);
    im.MakeStreamBuffers();
    im.state.Invalidate();
    im.lost = false;
    im.ok = true;
    return true;
}

void Renderer::SetTargetSize(int width, int height) {
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
    // The size is written to the world's input too; otherwise the next SyncSize would put the old
    // one back.
    if (World* w = impl_->TheWorld()) w->input().SetScreenSize(impl_->width, impl_->height);
}

int Renderer::targetWidth() const {
    impl_->SyncSize();
    return impl_->width;
}
int Renderer::targetHeight() const {
    impl_->SyncSize();
    return impl_->height;
}

// Draws a frame: cameras with a target texture first, so their images are ready when screen
// cameras use them, then screen cameras and overlay drawers merged by depth.
void Renderer::Render() {
    Impl& im = *impl_;
    if (!im.ok) return;
    World* w = im.TheWorld();
    if (!w) return;
    im.SyncSize();
    im.cache->CollectReleased();
    // Only the per-frame counts start over; the running totals go on.
    im.stats.drawCalls = im.stats.triangles = im.stats.camerasDrawn = 0;
    // The backend may have bound another framebuffer since the last frame, so the binding is read
    // again before anything here changes it.
    im.screenKnown = false;
    const GLuint screen = im.ScreenFbo();
    im.state.Invalidate();

    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, im.width, im.height);
    // With the scissor off, the clear covers the whole screen, and areas that no camera draws stay
    // opaque black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Camera*> targetCams, screenCams;
    for (Camera* c : Camera::AllCamerasOf(*w))
        (c->targetTexture() ? targetCams : screenCams).push_back(c);
    const auto byDepth = [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); };
    std::stable_sort(targetCams.begin(), targetCams.end(), byDepth);
    std::stable_sort(screenCams.begin(), screenCams.end(), byDepth);
    std::vector<OverlayDrawer*> drawers;
    // The frame works on its own list, so drawers registered while it is being drawn wait for the
    // next Render.
    if (RenderHooks* hooks = w->FindService<RenderHooks>()) drawers = hooks->Drawers();
    std::stable_sort(drawers.begin(), drawers.end(), [](const OverlayDrawer* a, const OverlayDrawer* b) {
        return a->DrawDepth() < b->DrawDepth();
    });

    // Cameras and drawers may destroy or disable each other while drawing: each is checked
    // again just before it draws.
    const auto stillCamera = [w](Camera* c) {
        const auto live = Camera::AllCamerasOf(*w);
        return std::find(live.begin(), live.end(), c) != live.end();
    };
    const auto stillDrawer = [w](OverlayDrawer* d) {
        RenderHooks* hooks = w->FindService<RenderHooks>();
        if (!hooks) return false;
        const auto& list = hooks->Drawers();
        return std::find(list.begin(), list.end(), d) != list.end();
    };
    for (Camera* c : targetCams)
        if (stillCamera(c)) im.DrawCamera(this, *c);
    std::size_t ci = 0, di = 0;
    while (ci < screenCams.size() || di < drawers.size()) {
        // At equal depth the camera goes first, so a drawer lands on top of it. Cameras at 0 and 2
        // with drawers at 1 and 2 run as camera 0, drawer 1, camera 2, drawer 2.
        const bool cameraNext = di >= drawers.size() || (ci < screenCams.size() &&
                                                         screenCams[ci]->depth() <= drawers[di]->DrawDepth());
        if (cameraNext) {
            Camera* c = screenCams[ci++];
            if (stillCamera(c)) im.DrawCamera(this, *c);
        } else {
            OverlayDrawer* d = drawers[di++];
            if (stillDrawer(d)) im.RunDrawer(*d);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, im.width, im.height);
    glBindVertexArray(0);
}

// Draws one camera outside the frame loop and puts the caller's framebuffer and viewport back. The
// per-frame counts are not reset, so its draws add to those of the last Render.
void Renderer::RenderCamera(Camera& camera) {
    Impl& im = *impl_;
    if (!im.ok || !camera.gameObject()) return;
    im.SyncSize();
    // A headless run draws no frames, only these: the copies of what was destroyed since go
    // here, or they would pile up for the whole run.
    im.cache->CollectReleased();
    GLint previous = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Called for its side effect: if the screen framebuffer is not yet known, it is recorded while
    // the caller's binding is still in place.
    im.ScreenFbo();
    im.state.Invalidate();
    im.DrawCamera(this, camera);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    im.state.Invalidate();
}

// Copies a rectangle of a render target, or of the screen when source is null, into dest at
// (destX, destY). Parts outside either image are cut off, and a copy with nothing left to do still
// returns true. Rows keep GL's bottom-up order on both sides.
bool Renderer::ReadPixels(const RenderTexture* source, Texture2D& dest, const Rect& rect, int destX,
                          int destY) {
    Impl& im = *impl_;
    if (!im.ok) return false;
    im.SyncSize();
    GLuint fbo = 0;
    int sw = im.width, sh = im.height;
    if (source) {
        const GpuTarget* t = im.cache->Target(*source);
        if (!t) return false;
        fbo = t->fbo;
        sw = t->width;
        sh = t->height;
    } else {
        fbo = im.ScreenFbo();
    }
    // Converting NaN or infinity to an integer is undefined, so such rectangles are refused first.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height))
        return false;
    const int x0 = static_cast<int>(std::floor(rect.x)), y0 = static_cast<int>(std::floor(rect.y));
    const IntRect wanted{x0, y0, static_cast<int>(std::lround(rect.width)),
                         static_cast<int>(std::lround(rect.height))};
    // Clips to the source, moves the result to the destination and clips again; sx and sy then map
    // the final corner back. Reading (-2, 0, 10, 10) from a 100 by 100 source into an 8 by 8
    // texture at (0, 0) gives src (0, 0, 8, 10), dst (2, 0, 6, 8) and a read from (0, 0).
    const IntRect src = wanted.Intersect({0, 0, sw, sh});
    const IntRect dst = IntRect{destX + (src.x - x0), destY + (src.y - y0), src.width, src.height}.Intersect(
        {0, 0, dest.width(), dest.height()});
    if (dst.Empty()) return true;
    const int sx = dst.x - destX + x0, sy = dst.y - destY + y0;

    std::vector<Color32> pixels(static_cast<std::size_t>(dst.width) * static_cast<std::size_t>(dst.height));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(sx, sy, dst.width, dst.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    const bool opaque = dest.format() == TextureFormat::RGB24;
    Color32* out = dest.Data();
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            Color32 c = pixels[static_cast<std::size_t>(y) * dst.width + x];
            // The texture's data holds four channels even for RGB24, so the alpha that was read
            // back is replaced with full opacity.
            if (opaque) c.a = 255;
            out[static_cast<std::size_t>(dst.y + y) * dest.width() + dst.x + x] = c;
        }
    dest.MarkDirty(dst);
    return true;
}

unsigned Renderer::TextureHandle(Texture2D& texture) {
    // 0 is the GL name for no texture.
    return impl_->ok ? impl_->cache->Texture(texture) : 0;
}

unsigned Renderer::TextureHandle(const RenderTexture& target) {
    if (!impl_->ok) return 0;
    const GpuTarget* t = impl_->cache->Target(target);
    return t ? t->color : 0;
}

void Renderer::DrawUiBatch(const UiBatch& batch, const ScreenTarget& target) {
    if (!impl_->ok) return;
    if (!impl_->ui) impl_->ui = std::make_unique<UiGlRenderer>();
    impl_->ui->Draw(batch, target, *this);
    // The frame's counts and the running totals hold the UI's draws as well as the cameras'.
    impl_->stats.drawCalls += static_cast<int>(impl_->ui->lastDrawCalls());
    impl_->stats.triangles += static_cast<int>(impl_->ui->lastTriangles());
    impl_->stats.totalDrawCalls += impl_->ui->lastDrawCalls();
    impl_->stats.totalTriangles += impl_->ui->lastTriangles();
}

// The totals only grow, so a caller can subtract two readings to measure a stretch of work. The
// texel count does too, unless ResetUploadStats sets it to zero in between.
RenderDevice::DrawFigures Renderer::Figures() const {
    const RenderStats& s = impl_->stats;
    return {s.totalDrawCalls, s.totalTriangles, s.texelsUploaded};
}

GlDrawContext Renderer::ScreenContext(const ScreenTarget& target) {
    Impl& im = *impl_;
    im.SyncSize();
    // A target with a usable size overrides the screen size, until the next SyncSize reads the
    // world's input again.
    if (target.width > 0 && target.height > 0) {
        im.width = target.width;
        im.height = target.height;
    }
    // Without a working context no pass is begun. The returned context is harmless to use, because
    // its draw methods check ok themselves.
    if (im.ok) im.BeginScreenPass();
    return im.MakeContext(this);
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::ResetUploadStats() {
    RenderStats& s = impl_->stats;
    s.texelsUploaded = s.textureFullUploads = s.textureRectUploads = s.meshUploads = 0;
}

// Null when there is no current device or when it is another kind of RenderDevice.
Renderer* Renderer::Current() { return dynamic_cast<Renderer*>(RenderDevice::Current()); }

void InstallRenderer(World& world) {
    // Has to be read before ServiceAs, since the world has a device after that call. An installed
    // renderer keeps its size when this runs again.
    const bool fresh = RenderDevice::Of(world) == nullptr;
    Renderer& r = world.ServiceAs<RenderDevice, Renderer>();
    r.impl_->world = &world;
    // A new renderer starts at the size of the context's viewport (the backend's drawable).
    if (fresh && r.ok()) r.SetTargetSize(r.impl_->width, r.impl_->height);
}

// ---- GlDrawContext -----------------------------------------------------------------------------

void GlDrawContext::DrawTriangles(const Material& material, std::span<const DrawVertex> vertices,
                                  const Mat4& model) {
    if (!renderer_ || !renderer_->ok()) return;
    renderer_->impl_->DrawStream(material, vertices.data(), vertices.size(), nullptr, 0, model);
}

void GlDrawContext::DrawQuads(const Material& material, std::span<const DrawVertex> vertices,
                              const Mat4& model) {
    if (!renderer_ || !renderer_->ok()) return;
    renderer_->impl_->DrawQuadList(material, vertices.data(), vertices.size(), model, false);
}

void GlDrawContext::DrawBillboards(const Material& material, std::span<const Billboard> billboards) {
    if (!renderer_ || !renderer_->ok() || billboards.empty()) return;
    auto& v = renderer_->impl_->scratchVertices;
    v.resize(billboards.size() * 4);
    for (std::size_t i = 0; i < billboards.size(); ++i) {
        const Billboard& b = billboards[i];
        const float a = glm::radians(b.rotation), c = std::cos(a), s = std::sin(a);
        // Turns the camera's right and up axes by the rotation, given in degrees, and scales them
        // to half the size. At 90 degrees r points along the camera's up and u along its left, a
        // counter-clockwise turn. The corners follow as bottom left, bottom right, top right and
        // top left, already in world space, hence the identity matrix below.
        const Vec3 r = (cameraRight_ * c + cameraUp_ * s) * (b.size.x * 0.5f);
        const Vec3 u = (cameraUp_ * c - cameraRight_ * s) * (b.size.y * 0.5f);
        const Rect& t = b.uv;
        v[i * 4 + 0] = {b.center - r - u, {t.x, t.y}, b.color};
        v[i * 4 + 1] = {b.center + r - u, {t.x + t.width, t.y}, b.color};
        v[i * 4 + 2] = {b.center + r + u, {t.x + t.width, t.y + t.height}, b.color};
        v[i * 4 + 3] = {b.center - r + u, {t.x, t.y + t.height}, b.color};
    }
    // Seen through the mirrored camera view, screen-counter-clockwise corners are back faces;
    // reversing the order keeps billboards front-facing for materials that cull.
    renderer_->impl_->DrawQuadList(material, v.data(), v.size(), Mat4(1), camera_ != nullptr);
}

void GlDrawContext::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, int submesh) {
    if (!renderer_ || !renderer_->ok()) return;
    auto& im = *renderer_->impl_;
    const GpuMesh* gm = im.cache->Mesh(mesh);
    if (!gm) return;
    const int count = static_cast<int>(gm->submeshes.size());
    // A negative submesh draws all of them. An index past the end draws nothing, unlike the
    // material loop in CollectItems, which falls back to the last submesh.
    if (submesh >= count) return;
    for (int i = submesh < 0 ? 0 : submesh; i < (submesh < 0 ? count : submesh + 1); ++i)
        im.DrawSubmesh(*gm, i, material, model);
}

void GlDrawContext::SetClipRect(const IntRect& pixels) {
    if (!renderer_ || !renderer_->ok()) return;
    const IntRect vp = renderer_->impl_->pass.viewport;
    // The rectangle is relative to the viewport's corner and cannot reach beyond it. In a viewport
    // of (100, 0, 200, 300), a clip of (150, 10, 100, 50) becomes x 250 to 300, only 50 wide.
    const IntRect r = IntRect{vp.x + pixels.x, vp.y + pixels.y, pixels.width, pixels.height}.Intersect(vp);
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes and would keep the old rectangle; a size of zero clips
    // everything instead.
    glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

void GlDrawContext::ClearClipRect() {
    if (!renderer_ || !renderer_->ok()) return;
    const IntRect vp = renderer_->impl_->pass.viewport;
    // A camera may own just part of its target, so clearing the clip goes back to its viewport
    // rather than switching the scissor off. A screen pass covers the full size and needs none.
    if (camera_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(vp.x, vp.y, vp.width, vp.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

unsigned GlDrawContext::TextureHandle(Texture2D& texture) {
    return renderer_ ? renderer_->TextureHandle(texture) : 0;
}

} // namespace engine
