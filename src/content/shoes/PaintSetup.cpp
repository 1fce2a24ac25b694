/*
 * Builds a shoe's starting paint mask and counts the texels that painting can reach. Both go
 * through FillPart, so the mask and the count cover the same texels at equal sizes.
 */
#include "content/shoes/PaintSetup.h"

#include "platform/paint/PaintTypes.h"
#include "platform/paint/TexturePainter.h"

namespace content {

engine::TexturePtr MakePaintTexture(const GeneratedShoe& shoe, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = shoe.name + " paint";
    // The shoe keeps one template, for the last size built; another size fills the parts again and
    // replaces it.
    if (shoe.maskTemplate && shoe.maskTemplateSize == size) {
        texture->Pixels() = *shoe.maskTemplate;
    } else {
        texture->Fill({0, 0, 0, 0});
        const engine::Color32 unpainted = engine::Color32::From(engine::kMaskUnpaintedColor);
        for (const auto& part : shoe.parts)
            FillPart(*texture, part, unpainted);
        shoe.maskTemplate = std::make_shared<const std::vector<engine::Color32>>(texture->Pixels());
        shoe.maskTemplateSize = size;
    }
    texture->MarkAllDirty();
    return texture;
}

void FillPart(engine::Texture2D& texture, const ShoePart& part, engine::Color32 color) {
    // A part without a mesh adds no texels.
    if (part.mesh) engine::FillMeshUvs(texture, *part.mesh, color, kPaintSeamMargin);
}

float MaxPaintablePixels(const GeneratedShoe& shoe, int size) {
    engine::Texture2D scratch(size, size);
    scratch.Fill({0, 0, 0, 0});
    for (const auto& part : shoe.parts)
        FillPart(scratch, part, {255, 255, 255, 255});
    std::size_t n = 0;
    // Counting after all fills means a texel shared by two parts' margins counts once.
    for (const auto& p : scratch.Pixels())
        n += p.a != 0;
    return static_cast<float>(n);
}

} // namespace content
