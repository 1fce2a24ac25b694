/*
 * Keeps counts over one texture's texels in step with its pixels, and numbers brush stamps so that
 * a texel can be marked as already blended. A count comes from a full scan on attaching or when
 * Sync finds a new content version; in between, the painter's reports adjust it. A painter
 * therefore needs Sync before it reports, since AcceptOwnWrites afterwards would hide another
 * writer's changes from the tallies.
 */
#include "platform/paint/PaintCanvas.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

PaintCanvas::PaintCanvas(TexturePtr texture) : texture_(std::move(texture)) {
    seenVersion_ = texture_->ContentVersion();
}

std::shared_ptr<PaintCanvas> PaintCanvas::For(const TexturePtr& texture) {
    if (!texture) return nullptr;
    // A live canvas holds its texture, so a key can only be reused by a new texture once the
    // old canvas (and its entry) has expired.
    static std::unordered_map<const Texture2D*, std::weak_ptr<PaintCanvas>> canvases;
    auto& slot = canvases[texture.get()];
    if (auto existing = slot.lock()) return existing;
    auto canvas = std::make_shared<PaintCanvas>(texture);
    slot = canvas;
    // Expired entries are swept only past 64; the new one survives because canvas still owns it.
    if (canvases.size() > 64)
        std::erase_if(canvases, [](const auto& entry) { return entry.second.expired(); });
    return canvas;
}

void PaintCanvas::Attach(ChannelTally* tally) {
    if (std::find(channelTallies_.begin(), channelTallies_.end(), tally) != channelTallies_.end()) return;
    // Sync runs before the new tally joins the list, so a stale canvas scans for it once, not
    // twice.
    Sync();
    Recount(*tally);
    channelTallies_.push_back(tally);
}

void PaintCanvas::Detach(ChannelTally* tally) { std::erase(channelTallies_, tally); }

void PaintCanvas::Attach(ColorTally* tally) {
    if (std::find(colorTallies_.begin(), colorTallies_.end(), tally) != colorTallies_.end()) return;
    Sync();
    Recount(*tally);
    colorTallies_.push_back(tally);
}

void PaintCanvas::Detach(ColorTally* tally) { std::erase(colorTallies_, tally); }

void PaintCanvas::Count(const Texture2D& texture, ChannelTally& tally) {
    std::array<std::int64_t, 4> counts{};
    const std::uint8_t th = tally.threshold;
    for (const Color32 c : texture.Pixels()) {
        counts[0] += c.r > th;
        counts[1] += c.g > th;
        counts[2] += c.b > th;
        counts[3] += c.a > th;
    }
    tally.counts = counts;
}

void PaintCanvas::Count(const Texture2D& texture, ColorTally& tally) {
    std::int64_t n = 0;
    for (const Color32 c : texture.Pixels())
        n += tally.Matches(c);
    tally.count = n;
}

void PaintCanvas::Sync() {
    if (seenVersion_ == texture_->ContentVersion()) return;
    seenVersion_ = texture_->ContentVersion();
    for (auto* t : channelTallies_)
        Recount(*t);
    for (auto* t : colorTallies_)
        Recount(*t);
}

void PaintCanvas::BeginApplication() {
    if (++application_ == 0) {
        // After 2^32 stamps the numbers come round again: old marks must not match.
        std::fill(marks_.begin(), marks_.end(), 0u);
        // Fresh marks hold 0, so stamp numbers skip it; with 0 the cleared texels would all look
        // already blended.
        application_ = 1;
    }
}

std::uint32_t* PaintCanvas::marks() {
    const auto n = static_cast<std::size_t>(texelCount());
    // A change of size drops all marks and may move the storage, so a pointer from an earlier call
    // must not be kept.
    if (marks_.size() != n) marks_.assign(n, 0u);
    return marks_.data();
}

} // namespace engine
