// Draws UI batches with OpenGL ES 3: one small shader (in three variants) for images and
// distance-field text, one streamed vertex buffer, one draw call per batch command.
//
// The renderer owns one and hands it the canvases' batches (Renderer::DrawUiBatch), so the UI
// toolkit itself links no GL. Textures come through the renderer's GPU cache
// (Renderer::TextureHandle), which uploads dirty rectangles of CPU textures and knows camera
// render textures. Draw runs only inside the renderer's frame (a GL context is current then);
// building batches needs no GL.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderHooks.h"
#include "platform/render/UiBatch.h"

namespace engine {

class Renderer;

class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    void Draw(const UiBatch& batch, const ScreenTarget& target, Renderer& renderer);
    // Forgets the GL objects without GL calls (the context is gone with them).
    void Abandon();
    // Draw calls issued by the last Draw.
    std::size_t lastDrawCalls() const { return lastDrawCalls_; }
    std::size_t lastTriangles() const { return lastTriangles_; }
    // False once shader compilation failed (logged once); Draw then does nothing.
    bool ok() const { return !failed_; }

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
    std::vector<unsigned> handles_;
    bool failed_ = false;
    std::size_t lastDrawCalls_ = 0;
    std::size_t lastTriangles_ = 0;
};

} // namespace engine
