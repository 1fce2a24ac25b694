/*
 * Turns the texels that a shoe's part meshes cover in UV space into a bit mask, one bit per texel,
 * and makes paint textures from it. PaintMaskBuild sets the bits in slices, its part and triangle
 * cursors carrying over from one Step to the next, and Keep hands the finished mask to the shoe.
 * MakePaintTexture then only expands the kept bits into pixels, as long as the size matches.
 * FillPart and the mask walk work from the same seam margin.
 */
#include "content/shoes/PaintSetup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/paint/PaintTypes.h"
#include "platform/paint/TexturePainter.h"
#include "platform/paint/UvRaster.h"

namespace content {

engine::TexturePtr MakePaintTexture(const GeneratedShoe& shoe, int size) {
    // The shoe keeps one mask, so asking for another size replaces the one it had.
    if (!shoe.maskTemplate || shoe.maskTemplateSize != size) PaintMaskBuild(shoe, size).Keep();
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->name = shoe.name + " paint";
    const engine::Color32 unpainted = engine::Color32::From(engine::kMaskUnpaintedColor);
    std::vector<engine::Color32>& pixels = texture->Pixels();
    const std::vector<std::uint64_t>& bits = *shoe.maskTemplate;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (bits[i / 64] >> (i % 64) & 1u) != 0 ? unpainted : engine::Color32{0, 0, 0, 0};
    texture->MarkAllDirty();
    return texture;
}

// One bit per texel, rounded up to whole words: a size of 10 has 100 texels and takes 2 words.
PaintMaskBuild::PaintMaskBuild(const GeneratedShoe& shoe, int size)
    : shoe_(&shoe), size_(std::max(size, 0)),
      bits_(std::make_shared<std::vector<std::uint64_t>>(
          (static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) + 63) / 64, 0)) {}

// A part's texels are the ones its paint reaches (FillPart's).
bool PaintMaskBuild::Step(std::size_t work) {
    // At least one unit, so that a Step(0) moves on too.
    work = std::max<std::size_t>(work, 1);
    while (part_ < shoe_->parts.size() && work > 0) {
        const engine::MeshPtr& mesh = shoe_->parts[part_].mesh;
        if (!mesh) {
            ++part_;
            continue;
        }
        const auto bvh = engine::GetBvh(*mesh);
        std::vector<std::uint64_t>& bits = *bits_;
        const auto w = static_cast<std::size_t>(size_);
        triangle_ = engine::uvraster::ForEachMeshTexelFrom(
            *mesh, *bvh, size_, size_, engine::uvraster::SafeMargin(kPaintSeamMargin), triangle_, work,
            [&](const engine::uvraster::UvTriangle&, int x, int y) {
                const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
                bits[i / 64] |= std::uint64_t{1} << (i % 64);
            });
        if (triangle_ >= bvh->triangleCount()) {
            ++part_;
            triangle_ = 0;
        }
    }
    return part_ >= shoe_->parts.size();
}

void PaintMaskBuild::Keep() {
    while (!Step(static_cast<std::size_t>(-1))) {
    }
    // The bits move to the shoe, so a build is used up by one Keep.
    shoe_->maskTemplate = std::move(bits_);
    shoe_->maskTemplateSize = size_;
}

void FillPart(engine::Texture2D& texture, const ShoePart& part, engine::Color32 color) {
    if (part.mesh) engine::FillMeshUvs(texture, *part.mesh, color, kPaintSeamMargin);
}

float MaxPaintablePixels(const GeneratedShoe& shoe, int size) {
    // All parts go into one scratch texture, so a texel that two parts share counts once.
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
