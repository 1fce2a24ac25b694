// The UI's vertex stream for one canvas and one frame: what the canvas batcher produces on
// the CPU and the UI's GL submitter draws. Plain data, no GL, so layout and batching can be
// tested and measured without a context.
//
// Coordinates are screen pixels with the origin at the bottom left (the overlay canvas's world
// space). Each vertex carries its own clip rectangle, so masked scroll views and unmasked
// panels share one draw call as long as they use the same texture.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/resources/Texture2D.h"

namespace engine {

// How the fragment shader reads the texture.
enum class UiShade : std::uint8_t {
    Image = 0, // colour x texel
    Sdf = 1,   // alpha holds a signed distance field (text), with outline and softness
};

struct UiVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color32 color{255, 255, 255, 255};
    Color32 outline{0, 0, 0, 0};
    // x0, y0, x1, y1 in screen pixels; fragments outside are dropped.
    float clip[4] = {-1e9f, -1e9f, 1e9f, 1e9f};
    // shade (UiShade), outline width and edge softness in distance-field units, spare
    float params[4] = {0, 0, 0, 0};
};

struct UiDrawCommand {
    TexturePtr texture;             // none (and no render texture): the plain white texture
    RenderTexturePtr renderTexture; // drawn instead of texture when set
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiBatch {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    std::size_t DrawCalls() const { return commands.size(); }
};

} // namespace engine
