/*
 * Keeps per-channel counts of texels above a threshold byte and turns them into shares. While the
 * component is enabled, its tally is attached by address to the texture's canvas and a read only
 * syncs; otherwise each read recounts. Bind and Unbind keep counting_ in step with that
 * attachment, so a change of texture goes through them.
 */
#include "platform/paint/ChannelCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/PaintService.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
Vec4 Shares(const ChannelTally& t, double texels) {
    Vec4 out;
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<float>(static_cast<double>(t.counts[static_cast<std::size_t>(i)]) / texels);
    return out;
}
} // namespace

// The default 0.5 gives floor(127.5) = 127, so byte 128 counts and 127 does not; a threshold of 1
// gives 255, which no byte exceeds.
std::uint8_t ChannelCounter::ThresholdByte() const {
    // byte / 255 > t  <=>  byte > floor(t * 255) for whole bytes.
    return static_cast<std::uint8_t>(std::clamp(std::floor(threshold_ * 255.f), 0.f, 255.f));
}

void ChannelCounter::SetTexture(TexturePtr texture) {
    // Saved first because Unbind clears counting_. Unbind in turn must run while canvas_ is still
    // the old one, or the tally would stay attached there.
    const bool counting = counting_;
    Unbind();
    texture_ = std::move(texture);
    canvas_ = PaintCanvas::For(texture_);
    if (counting) Bind();
}

void ChannelCounter::SetThreshold(float t) {
    threshold_ = std::isfinite(t) ? Clamp01(t) : 0.5f;
    tally_.threshold = ThresholdByte();
    // The counts were made against the old byte, so they are redone at once.
    if (canvas_) canvas_->Recount(tally_);
}

void ChannelCounter::Bind() {
    if (!texture_)
        if (auto* p = GetComponent<PaintableMesh>()) texture_ = p->paintTexture();
    canvas_ = PaintCanvas::For(texture_);
    tally_.threshold = ThresholdByte();
    if (canvas_) canvas_->Attach(&tally_);
    counting_ = true;
}

void ChannelCounter::Unbind() {
    if (canvas_ && counting_) canvas_->Detach(&tally_);
    counting_ = false;
}

void ChannelCounter::Refresh() const {
    if (!canvas_) return;
    if (counting_)
        canvas_->Sync();
    else
        canvas_->Recount(tally_);
}

void ChannelCounter::EngineEnable() {
    Bind();
    gameObject()->world().Service<PaintService>().Register(this);
}

void ChannelCounter::EngineDisable() {
    Unbind();
    if (auto* s = gameObject()->world().FindService<PaintService>()) s->Unregister(this);
}

Vec4 ChannelCounter::ratios() const {
    if (!canvas_) return Vec4(0);
    Refresh();
    const double n = static_cast<double>(canvas_->texelCount());
    return Shares(tally_, n);
}

std::int64_t ChannelCounter::count(int channel) const {
    if (!canvas_ || channel < 0 || channel > 3) return 0;
    Refresh();
    return tally_.counts[static_cast<std::size_t>(channel)];
}

std::int64_t ChannelCounter::total() const { return canvas_ ? canvas_->texelCount() : 0; }

Vec4 ChannelCounter::RecountRatios() const {
    const TexturePtr& tex = canvas_ ? canvas_->texturePtr() : texture_;
    if (!tex) return Vec4(0);
    // A local tally leaves tally_ untouched, so the two results can be compared.
    ChannelTally fresh;
    fresh.threshold = ThresholdByte();
    PaintCanvas::Count(*tex, fresh);
    const double n = static_cast<double>(tex->width()) * tex->height();
    return Shares(fresh, n);
}

Vec4 ChannelCounter::GetRatioRGBA() {
    World* w = World::CurrentOrNull();
    PaintService* s = w ? w->FindService<PaintService>() : nullptr;
    if (!s || s->channelCounters().empty()) return Vec4(0);
    Vec4 sum(0);
    // Each counter weighs the same whatever its texture size: red shares of 0.2 and 0.6 average to
    // 0.4. One without a texture adds zeros but still counts in the divisor.
    for (const ChannelCounter* c : s->channelCounters())
        sum += c->ratios();
    return sum / static_cast<float>(s->channelCounters().size());
}

} // namespace engine
