#include "content/shoes/PaintSetup.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/paint/PaintTypes.h"
#include "platform/paint/TexturePainter.h"

namespace content {

engine::TexturePtr MakePaintTexture(const GeneratedShoe& shoe, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = shoe.name + " paint";
    const engine::Color32 unpainted = engine::Color32::From(engine::kMaskUnpaintedColor);
    std::vector<engine::Color32>& pixels = texture->Pixels();
    if (shoe.maskTemplate && shoe.maskTemplateSize == size) {
        const std::vector<std::uint64_t>& bits = *shoe.maskTemplate;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (bits[i / 64] >> (i % 64) & 1u) != 0 ? unpainted : engine::Color32{0, 0, 0, 0};
    } else {
        texture->Fill({0, 0, 0, 0});
        for (const auto& part : shoe.parts)
            FillPart(*texture, part, unpainted);
        auto bits = std::make_shared<std::vector<std::uint64_t>>((pixels.size() + 63) / 64, 0);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] == unpainted) (*bits)[i / 64] |= std::uint64_t{1} << (i % 64);
        shoe.maskTemplate = std::move(bits);
        shoe.maskTemplateSize = size;
    }
    texture->MarkAllDirty();
    return texture;
}

void FillPart(engine::Texture2D& texture, const ShoePart& part, engine::Color32 color) {
    if (part.mesh) engine::FillMeshUvs(texture, *part.mesh, color, kPaintSeamMargin);
}

float MaxPaintablePixels(const GeneratedShoe& shoe, int size) {
    engine::Texture2D scratch(size, size);
    scratch.Fill({0, 0, 0, 0});
    for (const auto& part : shoe.parts)
        FillPart(scratch, part, {255, 255, 255, 255});
    std::size_t n = 0;
    for (const auto& p : scratch.Pixels())
        n += p.a != 0;
    return static_cast<float>(n);
}

} // namespace content
