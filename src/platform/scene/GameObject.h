// A game object: name, tag, layer, active flag, a Transform and components. Created into the
// current World, which owns it; destroyed through Destroy (deferred to the end of the frame).
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    // Creates an active object in the current world, under parent when given (local placement
    // at the origin of the parent).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // The same with a derived transform type (rect transforms of the UI).
    template <typename TransformT>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
        // The object owns the transform as its base type, so T must derive from Transform;
        // GetComponent can still find it by its derived type.
        return CreateWithTransform(name, parent, std::make_unique<TransformT>());
    }
    static GameObject* CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> t);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Layers stay within 0 to 31: -3 becomes 0 and 40 becomes 31.
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }

    // Builds the component from the given arguments and returns a pointer the object keeps owning.
    // The world hears of the component inside Attach, before the caller can set fields through
    // that pointer, so values needed at that moment belong in the constructor arguments.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Matches by dynamic_cast, so T may be a base class. The earliest attached match wins, and
    // components waiting for destruction are passed over. The transform is in the list too and can
    // be asked for like the others.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // Searches depth first, starting with this object, so a match deep under the first child comes
    // before one on the second child itself. Unless includeInactive is set, an inactive object
    // ends the search of its whole branch.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_->Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object and climbs to the root, returning the nearest match. Unlike the search
    // downwards, it does not look at active flags.
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Scene queries over the current world (active objects only, as on the big engines).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    // Appends to one shared list in the order parent, then each child's branch, so results keep
    // the hierarchy's order and no lists are merged on the way up.
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : GetComponents<T>())
            out.push_back(c);
        for (auto* child : transform_->Children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Kept as a stored value so that searches need not climb the parents; it can be false while
    // activeSelf_ is true.
    bool activeInHierarchy_ = true;
    bool surviveLoads_ = false;
    bool dying_ = false;
    std::size_t worldIndex_ = 0;
    // A shortcut to the first entry of components_, which owns the transform; it must not be
    // deleted through this pointer.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the full GameObject, which Component.h only declares; code that
// calls it must include this header.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

} // namespace engine
