// Draws the live particles of the ParticleSystem on the same object as camera-facing quads, in
// every camera pass that sees the object's layer, with one material (alpha-blended particles
// by default, a soft round sprite when the material has no texture).
//
// Materials follow the mesh renderer's rule: sharedMaterial() is the asset as assigned,
// material() first replaces it by a copy that belongs to this renderer (the brush's spray
// takes the paint colour on its own copy).
#pragma once
#include <vector>

#include "platform/render/CustomDrawable.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace engine {

class RenderHooks;
class ParticleSystem;

class ParticleSystemRenderer : public Behaviour, public CustomDrawable {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    MaterialPtr sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr m);
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

    // The quads of the current particles in world space, as they would be drawn (with the
    // camera-facing step left to the renderer).
    void BuildBillboards(std::vector<Billboard>& out) const;

    const GameObject* DrawableObject() const override;
    int DrawQueue() const override;
    void Draw(DrawContext& context) override;

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    MaterialPtr material_;
    bool own_ = false;
    RenderHooks* hooks_ = nullptr;
    // Kept between draws so that a frame's drawing allocates nothing once they have grown.
    std::vector<Billboard> scratch_, sorted_;
    std::vector<float> depths_;
    std::vector<std::size_t> order_;
};

} // namespace engine
