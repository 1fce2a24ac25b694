// Draws the mesh of its object's MeshFilter: submesh i with material i. Extra materials draw
// the last submesh again (an extra pass); submeshes without a material are not drawn.
//
// Shared vs own materials, as on the big engines: sharedMaterial()/sharedMaterials() are the
// assets as assigned; material()/materials() first replace each slot that still holds an asset
// by a clone that belongs to this renderer, so changing it changes only this renderer.
// Assigning a material (either kind of setter) makes that slot hold the asset again.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/scene/Component.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    // Slot 0.
    MaterialPtr sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].material; }
    void SetSharedMaterial(MaterialPtr m);
    std::vector<MaterialPtr> sharedMaterials() const;
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // This renderer's own copy of slot 0 (made on first access; a Lit material when the
    // renderer had none).
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // This renderer's own copies of every slot.
    std::vector<MaterialPtr> materials();
    void SetMaterials(std::vector<MaterialPtr> materials) { SetSharedMaterials(std::move(materials)); }
    int materialCount() const { return static_cast<int>(slots_.size()); }
    // Slot i as assigned (none past the end); never clones.
    const MaterialPtr& sharedMaterialAt(int i) const;

    // The mesh drawn: the MeshFilter's on the same object.
    MeshPtr mesh() const;
    // World-space box around the mesh (a point at the object's position without a mesh).
    Bounds bounds() const;

    // Enabled renderers of every world, for the renderer service.
    static const std::vector<MeshRenderer*>& Enabled();

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    struct Slot {
        MaterialPtr material;
        bool own = false;
    };
    MaterialPtr Own(Slot& slot);
    std::vector<Slot> slots_;
    bool registered_ = false;
};

} // namespace engine
