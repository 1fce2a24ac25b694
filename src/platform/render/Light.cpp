/*
 * Keeps one list of enabled lights for all worlds, sorted by a number each light takes at
 * construction. Enabling inserts, disabling or destruction removes, and the key lookups return the
 * first entry that fits the world.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
std::uint64_t NextLightOrder() {
    static std::uint64_t order = 0;
    return ++order;
}
} // namespace

Light::Light() : creationOrder_(NextLightOrder()) {}

Light::~Light() { EngineDisable(); }

void Light::EngineEnable() {
    if (registered_) return;
    registered_ = true;
    auto& list = EnabledLights();
    // Sorted insertion makes toggling harmless: light 1, enabled again while 2 and 3 are listed,
    // returns to the front.
    auto it = std::upper_bound(list.begin(), list.end(), this, [](const Light* a, const Light* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    list.insert(it, this);
}

void Light::EngineDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& list = EnabledLights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Light* Light::KeyOf(const World& world) {
    // A light marked for destruction may still be listed, so it is passed over here.
    for (Light* l : EnabledLights())
        if (&l->gameObject()->world() == &world && !l->IsDestroyPending()) return l;
    return nullptr;
}

Light* Light::Key() {
    const World* world = World::CurrentOrNull();
    return world ? KeyOf(*world) : nullptr;
}

} // namespace engine
