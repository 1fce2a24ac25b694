// The renderer: a world service that draws the frame with OpenGL ES 3.0.
//
// It exists only where a GL context is current: the app calls InstallRenderer(world) once the
// backend has made its context, and tests that want pixels create a GlTestContext first
// (tests/support/GlTestContext.h). It is the world's RenderDevice, so cameras, render textures
// and the UI's canvases reach it without linking GL. Logic tests never install it; cameras,
// materials and mesh renderers then work as plain data and nothing touches GL.
//
// Each frame (the world's Render phase) it clears the screen, draws every enabled camera that
// has a target texture (by depth), then draws the screen cameras and RenderHooks' overlay
// drawers together in order of depth (cameras first at equal depth). A camera pass draws the
// mesh renderers and custom drawables on the layers of its culling mask: opaque geometry
// front to back, then blended geometry back to front.
//
// GPU copies of textures and meshes are made on first use and follow their CPU sources: a
// texture uploads only its dirty rectangle, a mesh re-uploads when its version changes, and
// copies of destroyed textures, meshes and render textures are freed at the next frame.
// Because every texture and mesh keeps its CPU source, a lost context costs nothing but the
// uploads: ContextLost forgets every GPU object, ContextRestored makes the programs, buffers
// and the cache anew on the new context, and the next frame uploads what it draws in full.
//
// The screen is whatever framebuffer is bound when the frame's Render phase starts (the
// desktop's window, the headless backend's off-screen framebuffer); its size comes from
// SetTargetSize, which the app calls with the backend's drawable size every frame. The size
// is also given to the world's input, so that cameras convert screen points in the same
// pixels that are drawn.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/base/Math.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/World.h"

namespace engine {

class Camera;

struct RenderStats {
    // Since the renderer was made (or ResetUploadStats).
    std::uint64_t texelsUploaded = 0;
    std::uint64_t textureFullUploads = 0;
    std::uint64_t textureRectUploads = 0;
    std::uint64_t meshUploads = 0;
    // Of the last frame (and the single renders since): every camera's draws and every canvas's.
    int drawCalls = 0;
    int triangles = 0;
    int camerasDrawn = 0;
    // Since the renderer was made, every pass and the UI's batches included.
    std::uint64_t totalDrawCalls = 0;
    std::uint64_t totalTriangles = 0;
};

class Renderer;

// The renderer's immediate drawing in one pass (camera or screen).
class GlDrawContext final : public DrawContext {
public:
    void DrawTriangles(const Material& material, std::span<const DrawVertex> vertices,
                       const Mat4& model = Mat4(1)) override;
    void DrawQuads(const Material& material, std::span<const DrawVertex> vertices,
                   const Mat4& model = Mat4(1)) override;
    void DrawBillboards(const Material& material, std::span<const Billboard> billboards) override;
    void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, int submesh = -1) override;
    void SetClipRect(const IntRect& pixels) override;
    void ClearClipRect() override;
    unsigned TextureHandle(Texture2D& texture) override;

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
};

class Renderer : public RenderDevice {
public:
    // Needs a current GL context; without one it logs a line and stays inert (ok() false).
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ok() const override;
    void Render() override;
    int Order() const override { return 1000; }

    // Drawable size of the screen in pixels.
    void SetTargetSize(int width, int height);
    int targetWidth() const;
    int targetHeight() const;

    void RenderCamera(Camera& camera) override;
    bool ReadPixels(const RenderTexture* source, Texture2D& dest, const Rect& rect, int destX,
                    int destY) override;
    void DrawUiBatch(const UiBatch& batch, const ScreenTarget& target) override;
    DrawFigures Figures() const override;
    void ContextLost() override;
    bool ContextRestored() override;

    // GL texture names for modules with shaders of their own (the UI): brought up to date on
    // each call. The render texture's is its colour buffer.
    unsigned TextureHandle(Texture2D& texture);
    unsigned TextureHandle(const RenderTexture& target);
    // A pass in screen pixels (origin bottom left, no depth) over the screen framebuffer, for
    // overlay drawers that draw with materials.
    GlDrawContext ScreenContext(const ScreenTarget& target);

    const RenderStats& stats() const;
    void ResetUploadStats();

    // The current world's renderer, or none.
    static Renderer* Current();

    struct Impl;

private:
    friend class GlDrawContext;
    friend void InstallRenderer(World& world);
    std::unique_ptr<Impl> impl_;
};

// Makes the world's renderer (call with the backend's context current). Safe to call twice.
void InstallRenderer(World& world);

} // namespace engine
