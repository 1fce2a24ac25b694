/*
 * Holds a renderer's material slots and a list of the enabled renderers. Each slot pairs a
 * material with a flag saying whether it is this renderer's own copy. The setters store assets
 * with the flag off, and the first material() or materials() call swaps in a clone and turns it
 * on. Mesh and bounds are looked up afresh on each call.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& EnabledRenderers() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
} // namespace

MeshRenderer::MeshRenderer() = default;

MeshRenderer::~MeshRenderer() { EngineDisable(); }

void MeshRenderer::EngineEnable() {
    if (registered_) return;
    registered_ = true;
    EnabledRenderers().push_back(this);
}

void MeshRenderer::EngineDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& list = EnabledRenderers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return EnabledRenderers(); }

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (slots_.empty()) slots_.emplace_back();
    // Clearing the flag means the next material() clones again, even if m is the clone it returned
    // earlier.
    slots_[0] = {std::move(m), false};
}

std::vector<MaterialPtr> MeshRenderer::sharedMaterials() const {
    std::vector<MaterialPtr> out;
    out.reserve(slots_.size());
    for (const auto& s : slots_)
        out.push_back(s.material);
    return out;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    slots_.clear();
    for (auto& m : materials)
        slots_.push_back({std::move(m), false});
}

// The reference points into slots_, so it must not be held across a call that adds or replaces
// slots.
const MaterialPtr& MeshRenderer::sharedMaterialAt(int i) const {
    static const MaterialPtr none;
    return i >= 0 && i < materialCount() ? slots_[static_cast<std::size_t>(i)].material : none;
}

// An empty slot gets a new Lit material, so the result is never null.
MaterialPtr MeshRenderer::Own(Slot& slot) {
    if (!slot.own) {
        slot.material =
            slot.material ? slot.material->Clone() : Material::Create(ShaderKind::Lit, "Default (Instance)");
        slot.own = true;
    }
    return slot.material;
}

MaterialPtr MeshRenderer::material() {
    if (slots_.empty()) slots_.emplace_back();
    return Own(slots_[0]);
}

std::vector<MaterialPtr> MeshRenderer::materials() {
    std::vector<MaterialPtr> out;
    out.reserve(slots_.size());
    for (auto& s : slots_)
        out.push_back(Own(s));
    return out;
}

MeshPtr MeshRenderer::mesh() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    const MeshPtr m = mesh();
    // Without vertices there is no box to transform, so the result has zero size.
    if (!m || m->positions.empty()) return {t->position(), t->position()};
    const Bounds local = m->ComputeBounds();
    const Mat4& w = t->localToWorldMatrix();
    // Starts from a real corner, since an empty box at zero would pull the world origin into the
    // result.
    Bounds out{Vec3(w * Vec4(local.min, 1)), Vec3(w * Vec4(local.min, 1))};
    // Rotation can make any corner the outermost, so all eight count. The bits of i pick max or
    // min per axis: 5 gives max x, min y, max z.
    for (int i = 1; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                          (i & 4) ? local.max.z : local.min.z};
        out.Encapsulate(Vec3(w * Vec4(corner, 1)));
    }
    return out;
}

} // namespace engine
