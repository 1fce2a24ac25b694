// Render targets a camera can draw into, and reading pixels back into a CPU texture.
//
// A RenderTexture is a plain description (size, depth bits); its GPU framebuffer is made by the
// renderer on first use and freed when the RenderTexture is destroyed or Release()d. Without a
// GL context nothing is ever drawn into it and reading it back leaves the texture unchanged.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/resources/Texture2D.h"

namespace engine {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture {
public:
    // depthBits: 0 (no depth buffer), 16, 24 or 32 (24-bit depth with stencil).
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    static RenderTexturePtr Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depthBits_; }
    std::uint64_t Serial() const { return serial_; }
    // Frees the GPU copy; the next use makes a fresh (cleared) one.
    void Release() { ++version_; }
    std::uint32_t Version() const { return version_; }

    // The target that ReadPixels reads and that a camera without a target texture does not
    // change: none means the screen.
    static const RenderTexturePtr& active();
    static void SetActive(RenderTexturePtr rt);

    // Serials of render textures destroyed since the last call (the renderer frees them).
    static std::vector<std::uint64_t> TakeReleasedSerials();

private:
    int width_, height_, depthBits_;
    std::uint64_t serial_;
    std::uint32_t version_ = 1;
};

// Copies the rectangle `source` (pixels, origin bottom left) of the active render target (the
// screen when none is active) into dest at (destX, destY), clipped to both. A 24-bit texture
// keeps alpha 255. Marks the written texels dirty. False (dest unchanged) without graphics.
bool ReadPixels(Texture2D& dest, const Rect& source, int destX, int destY);

} // namespace engine
