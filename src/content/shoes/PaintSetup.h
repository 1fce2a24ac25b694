// A live shoe's paint texture: the mask that painting clears and that the shoe's Lit material
// reads. Every part's texels (its UV islands, widened by the painter's seam margin) start black
// with alpha 1 (unpainted); everything else is clear (alpha 0), so the alpha ratio of the
// channel counters starts at the shoes's share of the texture and falls to 0 as it is covered,
// while red, green and blue become non-zero with the first stroke.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "content/shoes/ShoeGenerator.h"
#include "platform/resources/Texture2D.h"

namespace content {

// Chosen by bench_content: 512 x 512 keeps a brush stamp (about 26 texels of radius) well
// resolved on every part and costs a quarter of 1024's memory and about a third of its mask
// fill time (bench_content's BM_MakePaintTexture).
inline constexpr int kPaintTextureSize = 512;
// The painter's seam margin, in texels; the mask is filled with the same margin so that every
// texel the brush can reach starts unpainted and the shoe can be covered completely.
inline constexpr float kPaintSeamMargin = 1.5f;

engine::TexturePtr MakePaintTexture(const GeneratedShoe& shoe, int size = kPaintTextureSize);

// The shoe's unpainted mask (GeneratedShoe::maskTemplate) made over several calls, for a thread
// that cannot give it a whole frame: each Step walks about `work` texels of the parts' triangles
// and says whether the mask is whole; Keep finishes it and keeps it with the shoe, the mask the
// first MakePaintTexture would have made. The shoe must outlive it, unchanged.
class PaintMaskBuild {
public:
    explicit PaintMaskBuild(const GeneratedShoe& shoe, int size = kPaintTextureSize);
    bool Step(std::size_t work);
    void Keep();

private:
    const GeneratedShoe* shoe_;
    int size_;
    std::shared_ptr<std::vector<std::uint64_t>> bits_;
    std::size_t part_ = 0;       // the part being walked
    std::uint32_t triangle_ = 0; // its next triangle
};

// Fills the part's texels with `color` (the same texels painting reaches).
void FillPart(engine::Texture2D& texture, const ShoePart& part, engine::Color32 color);

// Texels of the shoe's parts in a paint texture of `size` (what painting every part reaches):
// the counter total that stands for a fully painted shoe in the older scenes.
float MaxPaintablePixels(const GeneratedShoe& shoe, int size);

} // namespace content
