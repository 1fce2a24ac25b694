/*
 * Builds game objects, attaches their components and searches the current world for them. Creation
 * goes through World, which receives a ready transform; later components go through Attach, which
 * reports them to the world. The searches walk the world's whole object list, so their cost grows
 * with the number of objects.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> t)
    : world_(&world), name_(std::move(name)) {
    // The transform is wired by hand instead of through Attach, so OnComponentAdded is not called
    // for it here.
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Current().CreateGameObject(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent,
                                            std::unique_ptr<Transform> t) {
    return World::Current().CreateGameObject(std::move(name), parent, std::move(t));
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Owner and list entry are in place before the world is told, so it can reach the object from
    // the component.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->OnComponentAdded(raw);
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto* child : transform_->Children())
        child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Only the object's own switch changes here; RefreshActive follows from the new value.
    activeSelf_ = value;
    transform_->MarkUiChanged();
    world_->RefreshActive(this);
}

GameObject* GameObject::Find(const std::string& name) {
    // The first match in the world's order wins when names repeat.
    for (const auto& go : World::Current().AllObjects())
        if (go->activeInHierarchy_ && !go->IsDestroyPending() && go->name_ == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& go : World::Current().AllObjects())
        if (go->activeInHierarchy_ && !go->IsDestroyPending() && go->tag_ == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (const auto& go : World::Current().AllObjects())
        if (go->activeInHierarchy_ && !go->IsDestroyPending() && go->tag_ == tag) out.push_back(go.get());
    return out;
}

} // namespace engine
