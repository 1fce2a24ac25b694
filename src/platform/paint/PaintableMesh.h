// Makes the mesh of its object (the MeshFilter's) receive paint into its paint texture.
//
// Paint arrives only while this component is enabled and its object is active. Meshes of
// several objects may share one paint texture (a shoe's parts are UV islands of one texture).
// A paint set-up of its own (colour and blend mode) overrides the brush's, so that each part
// leaves what the level's paint set-up asks for whatever brush touches it.
#pragma once
#include <memory>
#include <span>

#include "platform/base/Color.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintTypes.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Component.h"

namespace engine {

class PaintableMesh : public Behaviour {
public:
    const TexturePtr& paintTexture() const { return texture_; }
    void SetPaintTexture(TexturePtr texture);
    // The MeshFilter's mesh on this object, or none.
    MeshPtr mesh() const;

    void SetPaintOverride(Color color, PaintBlendMode mode);
    void ClearPaintOverride() { override_ = false; }
    bool hasPaintOverride() const { return override_; }
    Color overrideColor() const { return overrideColor_; }
    PaintBlendMode overrideBlendMode() const { return overrideMode_; }

    // Texels painted beyond the edges of each UV triangle, so seams do not show.
    float seamMargin() const { return seamMargin_; }
    void SetSeamMargin(float texels);

    // Paints brush stamps (one brush, one application) on this mesh alone, enabled or not:
    // callers decide. The paint set-up applies. Returns the texels changed.
    int Paint(const SphereStamp& brush, std::span<const Vec3> centers, bool newApplication = true);
    // The world box around the mesh; false without a paintable mesh.
    bool WorldBounds(Bounds& out) const;
    // The canvas of the paint texture; none without a texture.
    PaintCanvas* canvas();

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    TexturePtr texture_;
    std::shared_ptr<PaintCanvas> canvas_;
    bool override_ = false;
    Color overrideColor_ = kMaskPaintedColor;
    PaintBlendMode overrideMode_ = PaintBlendMode::Replace;
    float seamMargin_ = 1.5f;
    bool warnedNoUvs_ = false;
};

} // namespace engine
