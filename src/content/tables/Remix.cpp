#include "content/tables/Remix.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "content/tables/ColourVision.h"

namespace content {

namespace {

// SplitMix64: small, fast and the same on every platform.
struct Generator {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

float Contrast(PaintColor a, PaintColor b) { return DeltaE2000(PaintColorValue(a), PaintColorValue(b)); }

// Fills parts in order from a shuffled palette, each the first colour far enough from every one
// taken; false when the palette runs out first.
bool Pick(Generator& g, std::size_t parts, float contrast, std::vector<PaintColor>& out) {
    std::vector<PaintColor> palette;
    palette.reserve(kPaintColorCount);
    for (int c = 0; c < kPaintColorCount; ++c)
        palette.push_back(static_cast<PaintColor>(c));
    for (int i = kPaintColorCount - 1; i > 0; --i)
        std::swap(palette[static_cast<std::size_t>(i)], palette[static_cast<std::size_t>(g.Below(i + 1))]);
    out.clear();
    for (std::size_t p = 0; p < parts; ++p) {
        const auto it = std::find_if(palette.begin(), palette.end(), [&](PaintColor c) {
            return std::all_of(out.begin(), out.end(),
                               [&](PaintColor o) { return Contrast(c, o) >= contrast; });
        });
        if (it == palette.end()) return false;
        out.push_back(*it);
        palette.erase(it);
    }
    return true;
}

} // namespace

float SmallestPartContrast(const std::vector<PaintColor>& colors) {
    float smallest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (std::size_t j = i + 1; j < colors.size(); ++j)
            smallest = std::min(smallest, Contrast(colors[i], colors[j]));
    return smallest;
}

std::vector<PaintColor> RemixColourway(const std::vector<PaintColor>& designed, int levelNumber,
                                       int colourway) {
    if (designed.empty()) return {};
    Generator g{(static_cast<std::uint64_t>(static_cast<std::uint32_t>(levelNumber)) << 32) ^
                static_cast<std::uint32_t>(colourway) ^ 0x501e0000ull};
    std::vector<PaintColor> out;
    // The palette always has a colourway of the best contrast it allows; a few tries find one
    // unlike the level's own.
    for (float contrast = kRemixContrast; contrast > 0; contrast -= 4)
        for (int attempt = 0; attempt < 24; ++attempt)
            if (Pick(g, designed.size(), contrast, out) && out != designed) return out;
    // Fewer colours than parts, or nothing else: the level's own colours one step along the palette.
    out = designed;
    for (PaintColor& c : out)
        c = static_cast<PaintColor>((static_cast<int>(c) + 1) % kPaintColorCount);
    return out;
}

} // namespace content
