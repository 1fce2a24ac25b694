/*
 * Describes render targets, holds the active one, and passes pixel reads to the current world's
 * device. Construction takes a serial and destruction releases it, which is how the renderer
 * learns which GPU copies to free.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/RenderDevice.h"
#include "platform/resources/ResourceSerials.h"
#include "platform/scene/World.h"

namespace engine {

namespace {
// A shared pointer, so the active target stays alive until another, or none, is set.
RenderTexturePtr& ActiveTarget() {
    static RenderTexturePtr active;
    return active;
}
// Rounds up to a supported depth: 17 becomes 24, and anything above 24 becomes 32.
int ValidDepthBits(int bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
      depthBits_(ValidDepthBits(depthBits)), serial_(ResourceSerials::RenderTextures().Next()) {}

RenderTexture::~RenderTexture() { ResourceSerials::RenderTextures().Release(serial_); }

const RenderTexturePtr& RenderTexture::active() { return ActiveTarget(); }

void RenderTexture::SetActive(RenderTexturePtr rt) { ActiveTarget() = std::move(rt); }

std::vector<std::uint64_t> RenderTexture::TakeReleasedSerials() {
    return ResourceSerials::RenderTextures().TakeReleased();
}

bool ReadPixels(Texture2D& dest, const Rect& source, int destX, int destY) {
    RenderDevice* device = RenderDevice::Current();
    if (!device) return false;
    // A null active target is passed on and means the screen.
    return device->ReadPixels(RenderTexture::active().get(), dest, source, destX, destY);
}

} // namespace engine
