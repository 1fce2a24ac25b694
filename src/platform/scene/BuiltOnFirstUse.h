// Part of a scene made the first time it is needed rather than with the scene: the contents of
// a popup under its root, which the scene makes hidden, so a scene's first frame pays only for
// what it shows. Whoever shows the root first asks for the contents (Ensure); activating the
// root by any other route makes them when it wakes, before its first frame.
#pragma once
#include <functional>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {

class BuiltOnFirstUse : public MonoBehaviour {
public:
    std::function<void()> build;

    // Makes the contents unless they are made; true when this call made them.
    bool Ensure() {
        if (!build) return false;
        auto make = std::move(build);
        build = nullptr;
        make();
        return true;
    }
    bool built() const { return !build; }
    void OnEnable() override { Ensure(); }

    // Gives root (a scene's component, or its rect transform) the builder of its contents and
    // hides it: contents(*owner, root) runs once, when first needed, if both are still there.
    template <typename Owner, typename Root, typename Contents>
    static void Give(Root* root, Owner* owner, Contents contents) {
        GameObject* go = root->gameObject();
        go->AddComponent<BuiltOnFirstUse>()->build = [ownerRef = Ref<Owner>(owner), rootRef = Ref<Root>(root),
                                                      contents] {
            if (ownerRef && rootRef) contents(*ownerRef, rootRef.get());
        };
        go->SetActive(false);
    }

    // The contents under root, made now when root carries a builder still to run; true when
    // they were made by this call. A root without one was made whole.
    static bool EnsureUnder(GameObject* root) {
        auto* lazy = root ? root->GetComponent<BuiltOnFirstUse>() : nullptr;
        return lazy && lazy->Ensure();
    }
};

} // namespace engine
