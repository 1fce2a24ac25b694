// The real game scene, played with small levels made here: each part a flat strip with a
// straight path of a chosen length along it, all parts sharing one small paint texture, so a
// test knows exactly how long a part takes and what its counters read.
#pragma once
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "analytics/SDKManager.h"
#include "scenes/GameScene.h"
#include "core/ColorButton.h"
#include "core/GameManager.h"
#include "core/Stars.h"
#include "platform/analytics_sdk/EventLog.h"
#include "platform/animation/Animator.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/social_sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace smtest {

struct TestPart {
    selectColors color;
    float length = 1.f; // path units; the brush runs 5 per second
    // A colour asset of the part's own instead of the one the buttons share.
    bool ownAsset = false;
};

inline engine::PrefabPtr TestLevel(const std::string& name, TypeOfShoes kind, int id,
                                   std::vector<TestPart> parts) {
    return engine::MakePrefab(name, [=](engine::Transform* parent) {
        using namespace engine;
        const int size = 32;
        const auto n = static_cast<float>(parts.size());
        auto mask = std::make_shared<Texture2D>(size, size);
        mask->Fill({0, 0, 0, 255});
        GameObject* root = GameObject::Create(name, parent);
        auto* level = root->AddComponent<Levels>();
        level->ID = id;
        level->typeOfShoes = kind;
        level->BonusForFirstComplete = 150;
        level->ValueEarn = 100;
        root->AddComponent<ChannelCounter>()->SetTexture(mask);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const float x0 = -1.f + 2.f * static_cast<float>(i), x1 = x0 + std::max(parts[i].length, 0.5f);
            GameObject* go = GameObject::Create("Part" + std::to_string(i), root->transform());
            auto mesh = std::make_shared<Mesh>();
            mesh->positions = {{x0, -0.3f, 0}, {x1, -0.3f, 0}, {x1, 0.3f, 0}, {x0, 0.3f, 0}};
            const float u0 = static_cast<float>(i) / n, u1 = (static_cast<float>(i) + 1) / n;
            mesh->uvs = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
            mesh->submeshes = {{0, 1, 2, 0, 2, 3}};
            mesh->RecalculateNormals();
            go->AddComponent<MeshFilter>()->mesh = mesh;
            auto* paintable = go->AddComponent<PaintableMesh>();
            paintable->SetPaintTexture(mask);
            paintable->SetPaintOverride(kMaskPaintedColor, PaintBlendMode::Replace);
            AnimatorControllerDef def;
            def.states.push_back({"Idle", AnimationClip{"Idle", false, 0.f, {}}, 1.f, {}});
            def.states.push_back(
                {"FlickAlphaValue", AnimationClip{"FlickAlphaValue", false, 0.5f, {}}, 1.f, {}});
            go->AddComponent<Animator>(def);
            auto* path = GameObject::Create("Path", go->transform())->AddComponent<BezierPath>();
            path->SetAnchors({{x0, 0, 0}, {x0 + parts[i].length, 0, 0}});
            path->SetAnchorNormals({{0, 0, 1}, {0, 0, 1}});
            level->part.push_back({"p" + std::to_string(i),
                                   parts[i].ownAsset ? std::make_shared<ColorInformations>(parts[i].color)
                                                     : ColorAsset(parts[i].color),
                                   paintable, path, 0.f, false, nullptr});
        }
        return root;
    });
}

inline CategoriePtr TestCategory(const std::string& name, TypeOfShoes kind,
                                 std::vector<engine::PrefabPtr> levels, bool autoUnlock = true,
                                 int price = 500) {
    auto c = std::make_shared<Categorie>(name);
    c->typeOfShoes = kind;
    c->AutoUnlock = autoUnlock;
    c->Price = price;
    for (auto& l : levels)
        c->levels.emplace_back(l);
    return c;
}

class GameSceneTest : public StoreWorld {
  protected:
    GameSceneTest() {
        newScripts::GameManager::coins = 0;
        newScripts::GameManager::levelNumber = 1;
        engine::Input::GetMouseButton(0); // the world is current
    }

    // Builds the scene with these categories and runs its first frame (start-up).
    void Load(std::vector<CategoriePtr> categories) {
        content_.categories = std::move(categories);
        world().RegisterScene(0, "game", [this] { BuildGameScene(content_); });
        world().LoadSceneNow(0);
        Step();
    }
    newScripts::GameManager& gm() { return *newScripts::GameManager::Instance(); }
    Levels& level() { return *gm().currentLevel; }
    Part& part(int i) { return level().part[static_cast<std::size_t>(i)]; }
    ColorButton* Button(selectColors c) {
        for (auto& b : gm().colorButtons)
            if (b->ColorInformation->RealColor() == c) return b.get();
        return nullptr;
    }
    void Play(const CategoriePtr& c, int i = 0) {
        gm().PlaySelectedLevel(c->levels[static_cast<std::size_t>(i)]);
    }

    // Pointer readings come with the next frame.
    void Press() {
        PointerDown({270, 480});
        Step();
    }
    void Release() {
        PointerUp({270, 480});
        Step();
    }
    void Hold(float seconds) { StepSeconds(seconds); }
    // Holds long enough to run a path of this length (marge plus the run plus one frame).
    void HoldThrough(float length) { Hold(gm().marge + length / gm().speed + 2.f / 60.f); }
    void RunPart(float length) {
        Press();
        HoldThrough(length);
        Release();
    }

    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> out;
        for (const auto& e : EventLog::Current().Recorded())
            if (e["event"] == "progression" || e["event"] == "app_event") out.push_back(e);
        return out;
    }
    // "Start 1", "Level_Started 1", ... in order.
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& e : Events()) {
            const std::string what =
                e["event"] == "progression" ? e["status"].get<std::string>() : e["name"].get<std::string>();
            const std::string number = e["event"] == "progression"
                                           ? e["progression02"].get<std::string>()
                                           : std::to_string(e["parameters"].begin()->get<int>());
            out.push_back(what + " " + number);
        }
        return out;
    }

    GameSceneContent content_;
};

} // namespace smtest
