// Prefabs: a recipe that builds a hierarchy, plus a read-only template built once from it.
//
// The template lives in the world's inactive asset store so game code can read its fields
// (level values, a category's first level's model) without anything in it waking up.
// Instantiate runs the recipe again into the live scene: every copy is a fresh build, so a
// copy's references point at its own objects and copies never share state.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/World.h"

namespace engine {

class Prefab {
public:
    using Recipe = std::function<GameObject*(Transform* parent)>;
    Prefab(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    // The template (built into the current world's asset store on first use).
    GameObject* Template() const;
    template <typename T>
    T* GetComponent() const {
        auto* t = Template();
        return t ? t->GetComponent<T>() : nullptr;
    }

    // Builds a live copy under parent (or at the root); Awake/OnEnable run after the recipe.
    GameObject* Build(Transform* parent) const;

private:
    std::string name_;
    Recipe recipe_;
    mutable Ref<GameObject> template_;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

inline PrefabPtr MakePrefab(std::string name, Prefab::Recipe recipe) {
    return std::make_shared<const Prefab>(std::move(name), std::move(recipe));
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
inline GameObject* Instantiate(const PrefabPtr& p, Transform* parent = nullptr) {
    return p ? Instantiate(*p, parent) : nullptr;
}
inline GameObject* Instantiate(const PrefabPtr& p, Vec3 position, Quat rotation,
                               Transform* parent = nullptr) {
    return p ? Instantiate(*p, position, rotation, parent) : nullptr;
}

} // namespace engine
