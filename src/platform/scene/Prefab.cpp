#include "platform/scene/Prefab.h"

namespace engine {

GameObject* Prefab::Template() const {
    if (!template_) {
        World& w = World::Current();
        // Built under the inactive store, nothing in the template ever wakes up.
        w.BeginBatch();
        GameObject* t = recipe_ ? recipe_(w.AssetStore()) : nullptr;
        w.EndBatch();
        if (t && t->transform()->parent() != w.AssetStore()) t->transform()->SetParent(w.AssetStore(), false);
        template_ = t;
    }
    return template_.get();
}

GameObject* Prefab::Build(Transform* parent) const {
    if (!recipe_) return nullptr;
    World& w = World::Current();
    w.BeginBatch();
    GameObject* copy = recipe_(parent);
    if (copy && copy->transform()->parent() != parent) copy->transform()->SetParent(parent, false);
    w.EndBatch();
    return copy;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return prefab.Build(parent); }

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    World& w = World::Current();
    w.BeginBatch(); // placement before Awake, as a copy made at a position would have it
    GameObject* copy = prefab.Build(parent);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    w.EndBatch();
    return copy;
}

} // namespace engine
