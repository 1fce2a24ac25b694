// Counts the texels of a texture that match a colour within a tolerance: every channel,
// alpha included, within tolerance x 255 of the colour's byte.
//
// Kept exact the same way as ChannelCounter (painter reports, recount after other writes);
// running counts are kept while enabled and active (a disabled counter scans at each read).
// The texture is the one given with SetTexture, or the
// paint texture of the PaintableMesh on the same object when the counter is enabled.
#pragma once
#include <memory>

#include "platform/base/Color.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Component.h"

namespace engine {

class ColorCounter : public Behaviour {
public:
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    Color color() const { return color_; }
    void SetColor(Color c);
    // 0..1 of the channel range. Default 0.05.
    float tolerance() const { return tolerance_; }
    void SetTolerance(float t);

    // Matching texels, all texels, and their share (0 without a texture).
    std::int64_t count() const;
    std::int64_t total() const;
    float ratio() const;

    // A full scan from scratch, ignoring the running tally (to check it).
    std::int64_t RecountMatches() const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    void Bind();
    void Unbind();
    // Brings the tally up to date: running while counting, else a fresh scan.
    void Refresh() const;
    void UpdateRange();

    TexturePtr texture_;
    Color color_ = Color::White();
    float tolerance_ = 0.05f;
    std::shared_ptr<PaintCanvas> canvas_;
    bool counting_ = false; // enabled and active: attached to the canvas
    mutable ColorTally tally_;
};

} // namespace engine
