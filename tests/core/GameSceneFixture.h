// The real game scene, played with small levels made by the game's own level recipe from a
// small shoe: each part a flat strip with a straight path of a chosen length along it, the
// strips side by side in one paint texture, so a test knows exactly how long a part takes and
// what its counters read.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/SDKManager.h"
#include "content/shoes/ShoeGenerator.h"
#include "core/ColorButton.h"
#include "core/CoreFixture.h"
#include "core/GameManager.h"
#include "core/Stars.h"
#include "menus/DailyRewards.h"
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
#include "scenes/GameScene.h"

namespace smtest {

struct TestPart {
    selectColors color;
    float length = 1.f; // path units; the brush runs 5 per second
    // A colour asset of the part's own instead of the one the buttons share.
    bool ownAsset = false;
};

// Part i is a strip 0.6 high from x = 2i - 1, at least 0.5 long, covering the i-th vertical band
// of the paint texture; its path runs `length` along the strip's middle.
inline content::GeneratedShoe StripShoe(const std::string& name, const std::vector<TestPart>& parts) {
    using namespace engine;
    content::GeneratedShoe shoe;
    shoe.name = name;
    const auto n = static_cast<float>(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const float x0 = -1.f + 2.f * static_cast<float>(i), x1 = x0 + std::max(parts[i].length, 0.5f);
        const float u0 = static_cast<float>(i) / n, u1 = (static_cast<float>(i) + 1) / n;
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{x0, -0.3f, 0}, {x1, -0.3f, 0}, {x1, 0.3f, 0}, {x0, 0.3f, 0}};
        mesh->uvs = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
        mesh->submeshes = {{0, 1, 2, 0, 2, 3}};
        mesh->RecalculateNormals();
        content::ShoePart part;
        part.name = "p" + std::to_string(i);
        part.mesh = mesh;
        const Vec3 a{x0, 0, 0}, b{x0 + parts[i].length, 0, 0};
        part.path.points = {a, a + (b - a) / 3.f, a + (b - a) * (2.f / 3.f), b};
        part.path.normals = {{0, 0, 1}, {0, 0, 1}};
        part.path.length = parts[i].length;
        shoe.parts.push_back(std::move(part));
        for (const Vec3& p : mesh->positions)
            shoe.bounds.Encapsulate(p);
    }
    return shoe;
}

inline engine::PrefabPtr TestLevel(const std::string& name, TypeOfShoes kind, int id,
                                   std::vector<TestPart> parts) {
    content::LevelDef def;
    def.ID = id;
    def.kind = kind;
    def.valueEarn = 100;
    def.bonusForFirstComplete = 150;
    for (const TestPart& p : parts)
        def.partColors.push_back(p.color);
    auto shoe = std::make_shared<const content::GeneratedShoe>(StripShoe(name, parts));
    engine::PrefabPtr level = LevelPrefab(def, [shoe]() -> const content::GeneratedShoe& { return *shoe; });
    if (std::none_of(parts.begin(), parts.end(), [](const TestPart& p) { return p.ownAsset; })) return level;
    // The real recipe, then the chosen parts take a colour asset of their own.
    return engine::MakePrefab(level->name(), [level, parts](engine::Transform* parent) {
        engine::GameObject* root = level->Build(parent);
        auto& built = root->GetComponent<Levels>()->part;
        for (std::size_t i = 0; i < parts.size() && i < built.size(); ++i)
            if (parts[i].ownAsset) built[i].color = std::make_shared<ColorInformations>(parts[i].color);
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
        engine::Input::GetMouseButton(0); // the world is current
        // A player past the first start: the tutorial done, the privacy notice accepted and
        // today's daily reward taken, so the normal start-up runs and no popup covers the game.
        DailyRewardsClock::Current().Fix(kTestNow);
        PlayerPrefs::SetInt("HasFinishFTUE", 1);
        PlayerPrefs::SetInt("AcceptPrivacy", 1);
        PlayerPrefs::SetInt("LastReward", 1);
        PlayerPrefs::SetString("LastRewardTime", std::to_string(kTestNow));
        PlayerPrefs::Save();
    }

    // Noon of a fixed day (2026-12-24 12:00 UTC): the daily reward's clock in these tests.
    static constexpr std::int64_t kTestNow = 1798113600;

    // The store of a new installation.
    void FirstStart() {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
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
