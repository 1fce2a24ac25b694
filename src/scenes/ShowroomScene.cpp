#include "scenes/ShowroomScene.h"

#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/Catalog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "scene_controls/NewRotationMethod.h"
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
    camera->SetOrthographicSize(0.5f * kCellH * static_cast<float>(rows) + 0.3f);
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
        // The stand is a turntable: a drag on its shoe turns it, let go it eases back to its rest,
        // a half turn (the turning control's rule), which the spinner under it turns back.
        const Quat halfTurn = AngleAxis(180, kUp);
        stand->transform()->SetRotation(halfTurn);
        stand->SetTag(NewRotationMethod::AVATAR_TAG);
        auto* box = stand->AddComponent<BoxCollider>();
        box->SetCenter({0, 0.45f, 0});
        box->SetSize({0.95f * kCellW, 0.85f * kCellH, 0.95f * kCellW});
        auto* turn = stand->AddComponent<NewRotationMethod>();
        turn->cam = camera;
        turn->defaultAvatarRotation = Quat(0, 0, 0, 0);
        turn->slowSpeedRotation = 3.f;
        turn->speedRotation = 0.6f;
        GameObject* spinner = GameObject::Create("Spinner", stand->transform());
        spinner->transform()->SetLocalRotation(glm::inverse(halfTurn) * EulerDegrees({12, -30, 0}));
        spinner->AddComponent<ShowroomSpin>();
        const GeneratedShoe& shoe = ShoeOf(kinds[i]);
        ShoeObjects shown = BuildShoeObjects(spinner->transform(), shoe, ColorsOfFirstLevel(kinds[i]), false);
        shown.root->transform()->SetLocalPosition(-shoe.bounds.Center() + Vec3(0, 0.45f, 0));
    }
}

} // namespace content
