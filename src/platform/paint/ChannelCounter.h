// Counts, per RGBA channel, the share of a texture's texels whose channel is above a threshold.
//
// Exact at every moment and free to read: the painter reports each texel it changes, and a
// write by anyone else (seen through the texture's ContentVersion) brings one full recount on
// the next read. Running counts are kept while the counter is enabled and active (enabling
// recounts); a disabled counter still answers exactly, by a full scan at each read.
//
// The texture is the one given with SetTexture, or else the paint texture of the
// PaintableMesh on the same object at the moment the counter is enabled.
#pragma once
#include <memory>

#include "platform/base/Math.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Component.h"

namespace engine {

class ChannelCounter : public Behaviour {
public:
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    // 0..1: a channel counts when its value (byte / 255) is strictly above it. Default 0.5.
    float threshold() const { return threshold_; }
    void SetThreshold(float t);

    // Shares of the texture's texels, 0..1 (all 0 without a texture).
    float ratioR() const { return ratios().x; }
    float ratioG() const { return ratios().y; }
    float ratioB() const { return ratios().z; }
    float ratioA() const { return ratios().w; }
    Vec4 ratios() const;
    std::int64_t count(int channel) const;
    std::int64_t total() const;

    // A full scan from scratch, ignoring the running tally (to check it).
    Vec4 RecountRatios() const;

    // The game's combined reading: the average, channel by channel, of every enabled counter in
    // the current world; the zero vector when there is none.
    static Vec4 GetRatioRGBA();

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    void Bind();
    void Unbind();
    // Brings the tally up to date: running while counting, else a fresh scan.
    void Refresh() const;
    std::uint8_t ThresholdByte() const;

    TexturePtr texture_;
    float threshold_ = 0.5f;
    std::shared_ptr<PaintCanvas> canvas_;
    bool counting_ = false; // enabled and active: attached to the canvas
    mutable ChannelTally tally_;
};

} // namespace engine
