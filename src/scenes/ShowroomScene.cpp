#include "scenes/ShowroomScene.h"

#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/Catalog.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "scene_controls/StageFraming.h"
#include "scenes/ShowroomSpin.h"

namespace content {

using namespace engine;

namespace {
std::vector<Color> ColorsOfFirstLevel(ShoeKind kind) {
    for (const auto& c : Categories())
        for (const auto& l : c.levels)
            if (l.kind == kind) return LevelColors(l);
    return {};
}
} // namespace

void BuildShowroomScene() {
    constexpr int kColumns = 3;
    constexpr float kCellW = 2.6f, kCellH = 1.6f;
    const auto& kinds = ShoeKinds();
    const int rows = (static_cast<int>(kinds.size()) + kColumns - 1) / kColumns;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, 20});
    cam->transform()->SetEulerAngles({0, 180, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The whole grid on any screen: its height on a wide one, its three columns on a tall one.
    auto* framing = cam->AddComponent<StageFraming>();
    framing->orthographicHalfHeight = 0.5f * kCellH * static_cast<float>(rows) + 0.3f;
    framing->orthographicHalfWidth = 0.5f * kCellW * static_cast<float>(kColumns) + 0.1f;
    camera->SetBackgroundColor({0.92f, 0.93f, 0.95f, 1});

    GameObject* light = GameObject::Create("Key Light");
    light->transform()->SetEulerAngles({40, 150, 0});
    light->AddComponent<Light>();

    GameObject* grid = GameObject::Create("Showroom");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        GameObject* stand = GameObject::Create(std::string(ShoeKindName(kinds[i])), grid->transform());
        stand->transform()->SetLocalPosition(
            {(static_cast<float>(col) - 0.5f * (kColumns - 1)) * -kCellW,
             (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kCellH - 0.45f, 0});
        stand->transform()->SetLocalEulerAngles({12, -30, 0});
        stand->AddComponent<ShowroomSpin>();
        const GeneratedShoe& shoe = ShoeOf(kinds[i]);
        ShoeObjects shown = BuildShoeObjects(stand->transform(), shoe, ColorsOfFirstLevel(kinds[i]), false);
        shown.root->transform()->SetLocalPosition(-shoe.bounds.Center() + Vec3(0, 0.45f, 0));
    }
}

} // namespace content
