// The painting state shared by everything that paints into or counts one texture.
//
// Shoe parts share one paint texture, so the state is per texture, not per mesh: one canvas
// per live texture (PaintCanvas::For), held by the paintables and counters that use it; the
// canvas keeps its texture alive.
//
// Tallies are the counters' running totals. The painter reports every texel it changes
// (before -> after), so tallies stay exact without rescanning. Any other writer goes through
// Texture2D::MarkDirty, which moves the texture's ContentVersion on; the canvas then recounts
// its tallies once, the next time they are read or painted over.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/resources/Texture2D.h"

namespace engine {

// Per channel, texels whose byte is above `threshold`.
struct ChannelTally {
    std::uint8_t threshold = 127;
    std::array<std::int64_t, 4> counts{};
    void Add(Color32 c, int sign) {
        counts[0] += static_cast<std::int64_t>(sign) * (c.r > threshold);
        counts[1] += static_cast<std::int64_t>(sign) * (c.g > threshold);
        counts[2] += static_cast<std::int64_t>(sign) * (c.b > threshold);
        counts[3] += static_cast<std::int64_t>(sign) * (c.a > threshold);
    }
};

// Texels whose every channel lies within [lo, hi].
struct ColorTally {
    std::array<std::uint8_t, 4> lo{}, hi{};
    std::int64_t count = 0;
    bool Matches(Color32 c) const {
        return c.r >= lo[0] && c.r <= hi[0] && c.g >= lo[1] && c.g <= hi[1] && c.b >= lo[2] && c.b <= hi[2] &&
               c.a >= lo[3] && c.a <= hi[3];
    }
};

class PaintCanvas {
public:
    explicit PaintCanvas(TexturePtr texture);
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    // The one canvas of a texture (none for none).
    static std::shared_ptr<PaintCanvas> For(const TexturePtr& texture);

    Texture2D& texture() const { return *texture_; }
    const TexturePtr& texturePtr() const { return texture_; }
    std::int64_t texelCount() const {
        return static_cast<std::int64_t>(texture_->width()) * texture_->height();
    }

    // A tally counts from the moment it is attached until it is detached; the owner keeps it
    // alive in between.
    void Attach(ChannelTally* tally);
    void Detach(ChannelTally* tally);
    void Attach(ColorTally* tally);
    void Detach(ColorTally* tally);
    void Recount(ChannelTally& tally) const { Count(*texture_, tally); }
    void Recount(ColorTally& tally) const { Count(*texture_, tally); }
    // Full scans of a texture.
    static void Count(const Texture2D& texture, ChannelTally& tally);
    static void Count(const Texture2D& texture, ColorTally& tally);
    // Recounts the tallies if someone other than the painter wrote texels since the last look.
    void Sync();

    // ---- the painter's side ----
    // One brush stamp blends each texel at most once, even where triangles (and their seam
    // margins) overlap: texels are marked with the current application's number.
    void BeginApplication();
    std::uint32_t application() const { return application_; }
    std::uint32_t* marks(); // one per texel, sized to the texture
    bool HasTallies() const { return !channelTallies_.empty() || !colorTallies_.empty(); }
    void Report(Color32 before, Color32 after) {
        for (auto* t : channelTallies_) {
            t->Add(before, -1);
            t->Add(after, 1);
        }
        for (auto* t : colorTallies_)
            t->count += static_cast<int>(t->Matches(after)) - static_cast<int>(t->Matches(before));
    }
    // After the painter's own MarkDirty: its changes are already in the tallies.
    void AcceptOwnWrites() { seenVersion_ = texture_->ContentVersion(); }

private:
    TexturePtr texture_;
    std::vector<ChannelTally*> channelTallies_;
    std::vector<ColorTally*> colorTallies_;
    std::vector<std::uint32_t> marks_;
    std::uint32_t application_ = 0;
    std::uint64_t seenVersion_ = 0;
};

} // namespace engine
