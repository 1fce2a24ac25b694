// A small stage for the two older painting scenes' controllers: a main camera looking down -z
// at the origin from z = 10, a shoe template with a box collider, and the sliders, stars and
// labels the controllers fill. The controllers' statics are reset for each test, as at the
// start of a run.
#pragma once
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "prototypes/GameManager.h"
#include "prototypes/Items.h"
#include "prototypes/sneakers/GameManager.h"
#include "support/TestWorld.h"

namespace smtest {

// The controllers' statics start as at the start of a run (the test world resets them).
class PrototypeFixture : public TestWorld {
protected:
    static Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, 10});
        go->transform()->SetEulerAngles({0, 180, 0});
        return go->AddComponent<Camera>();
    }

    // A shoe: a 2 x 1 x 1 box collider at its object's origin.
    static Items Item(const std::string& name, float maxPaintablePixels = 10) {
        Items i;
        i.sneakerName = name;
        i.MaxPaintablePixels = maxPaintablePixels;
        i.item = MakePrefab(name, [name](Transform* parent) {
            GameObject* go = GameObject::Create(name, parent);
            go->AddComponent<BoxCollider>()->SetSize({2, 1, 1});
            return go;
        });
        return i;
    }

    static Slider* MakeSlider(const std::string& name) {
        return GameObject::CreateWith<RectTransform>(name)->AddComponent<Slider>();
    }

    static std::vector<Ref<GameObject>> MakeStars(const std::string& prefix) {
        std::vector<Ref<GameObject>> stars;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = GameObject::CreateWith<RectTransform>(prefix + std::to_string(i));
            go->AddComponent<Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
            stars.emplace_back(go);
        }
        return stars;
    }

    static std::vector<bool> Lit(const std::vector<Ref<GameObject>>& stars) {
        std::vector<bool> lit;
        for (const auto& s : stars)
            lit.push_back(s->GetComponent<Image>()->color().b < 0.1f);
        return lit;
    }

    static RichText* MakeLabel(const std::string& name) {
        return GameObject::CreateWith<RectTransform>(name)->AddComponent<RichText>();
    }

    static GameObject* MakeObject(const std::string& name, Vec3 at = Vec3(0)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }

    static Vec2 ScreenCentre() {
        return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    }
};

} // namespace smtest
