#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace engine {

namespace {
std::uint64_t NextRenderTextureSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
// Never destroyed: a render texture still held by a static (the active target) is released
// during exit, after function statics constructed later are gone.
std::vector<std::uint64_t>& ReleasedRenderTextures() {
    static auto* released = new std::vector<std::uint64_t>;
    return *released;
}
RenderTexturePtr& ActiveTarget() {
    static RenderTexturePtr active;
    return active;
}
int ValidDepthBits(int bits) {
    if (bits <= 0) return 0;
    if (bits <= 16) return 16;
    if (bits <= 24) return 24;
    return 32;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
      depthBits_(ValidDepthBits(depthBits)), serial_(NextRenderTextureSerial()) {}

RenderTexture::~RenderTexture() {
    ReleasedRenderTextures().push_back(serial_);
}

const RenderTexturePtr& RenderTexture::active() {
    return ActiveTarget();
}

void RenderTexture::SetActive(RenderTexturePtr rt) {
    ActiveTarget() = std::move(rt);
}

std::vector<std::uint64_t> RenderTexture::TakeReleasedSerials() {
    std::vector<std::uint64_t> out;
    out.swap(ReleasedRenderTextures());
    return out;
}

bool ReadPixels(Texture2D& dest, const Rect& source, int destX, int destY) {
    World* world = World::CurrentOrNull();
    Renderer* renderer = world ? world->FindService<Renderer>() : nullptr;
    if (!renderer) return false;
    return renderer->ReadPixels(RenderTexture::active().get(), dest, source, destX, destY);
}

} // namespace engine
