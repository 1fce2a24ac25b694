/*
 * Builds a scene that runs by itself: a camera, a light, a grid with one stand per shoe kind, and
 * a canvas of labels. Each stand holds a spinner, and the spinner holds the shoe's model, so
 * turning the stand by a drag and the steady spin write to different transforms and add up. After
 * the build, components keep the view current: the framing refits the camera and the labels follow
 * their stands.
 */
#include "scenes/ShowroomScene.h"

#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/ShoeKinds.h"
#include "content/tables/Catalog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scene_controls/NewRotationMethod.h"
#include "scenes/ShowroomFraming.h"
#include "scenes/ShowroomName.h"
#include "scenes/ShowroomSpin.h"
#include "scenes/UiKit.h"

namespace content {

using namespace engine;

namespace {
// The first match in catalogue order wins; a kind that no level uses gets an empty list.
std::vector<Color> ColorsOfFirstLevel(ShoeKind kind) {
    for (const auto& c : Categories())
        for (const auto& l : c.levels)
            if (l.kind == kind) return LevelColors(l);
    return {};
}

// The title over the grid and a name under every shoe; the names follow the camera's framing.
void AddLabels(Transform* grid, int shoes, float cellH) {
    scenes::LoadFontsOnce();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();
    RectTransform* head = scenes::Band("Title", root, 1, 130, 40);
    scenes::Label(head, "Heading", "Showroom", 76, scenes::kInk)
        ->SetShadow(Color(0, 0, 0, 0.12f), {0, -5}, 0.4f);
    scenes::Label(scenes::Band("Count", root, 1, 46, 160), "Count", std::to_string(shoes) + " shoes", 34,
                  scenes::kMuted);
    // The grid's direct children must be the stands alone, since each child gets a label with its
    // object's name as text.
    for (int i = 0; i < grid->childCount(); ++i) {
        Transform* stand = grid->GetChild(i);
        // The pivot is at the top edge, so the name hangs down from the followed point; the zero
        // position only lasts until the label's first LateUpdate.
        RectTransform* rt = scenes::Box("Name " + stand->gameObject()->name(), root, {0.5f, 0.5f}, {340, 40},
                                        {0, 0}, {0.5f, 1});
        scenes::AddLineText(rt, ShowroomName::Words(stand->gameObject()->name()), 28, scenes::kInk);
        auto* follow = rt->gameObject()->AddComponent<ShowroomName>();
        // With a cell height of 1.8 the offset is 0.45 - 0.9 + 0.3 = -0.15, which puts the name's
        // top 0.3 above the cell's bottom.
        follow->target = stand;
        // The stand sits 0.45 below its cell's middle; the name goes near the cell's bottom.
        follow->offset = {0, 0.45f - 0.5f * cellH + 0.3f, 0};
    }
}
} // namespace

void BuildShowroomScene() {
    constexpr int kColumns = 3;
    constexpr float kCellW = 2.6f, kCellH = 1.8f; // room under each shoe for its name
    const auto& kinds = ShoeKinds();
    // Rounds up so a part-filled last row counts: 7 kinds in 3 columns give 3 rows.
    const int rows = (static_cast<int>(kinds.size()) + kColumns - 1) / kColumns;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, 20});
    cam->transform()->SetEulerAngles({0, 180, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    auto* framing = cam->AddComponent<ShowroomFraming>();
    // The grid's centre keeps its default, the origin, because the stands below are laid out
    // around it. Changing that layout means setting gridCenter too.
    framing->gridSize = {kCellW * kColumns, kCellH * static_cast<float>(rows)};
    framing->titleShare = 0.13f;
    camera->SetBackgroundColor({0.92f, 0.93f, 0.95f, 1});

    GameObject* light = GameObject::Create("Key Light");
    light->transform()->SetEulerAngles({40, 150, 0});
    light->AddComponent<Light>();

    GameObject* grid = GameObject::Create("Showroom");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        GameObject* stand = GameObject::Create(std::string(ShoeKindName(kinds[i])), grid->transform());
        // The camera is turned half round, so +x lies on the left of the screen; the negative
        // width puts column 0 there, at x = 2.6. With 3 rows, row 0 stands at y = 1.8 - 0.45 =
        // 1.35.
        stand->transform()->SetLocalPosition(
            {(static_cast<float>(col) - 0.5f * (kColumns - 1)) * -kCellW,
             (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * kCellH - 0.45f, 0});
        // The stand is a turntable: a drag on its shoe turns it, let go it eases back to its rest,
        // a half turn (the turning control's rule), which the spinner under it turns back.
        const Quat halfTurn = AngleAxis(180, kUp);
        stand->transform()->SetRotation(halfTurn);
        stand->SetTag(NewRotationMethod::AVATAR_TAG);
        auto* box = stand->AddComponent<BoxCollider>();
        // Raised by the 0.45 the stand was lowered, so the box is centred on its cell.
        box->SetCenter({0, 0.45f, 0});
        box->SetSize({0.95f * kCellW, 0.85f * kCellH, 0.95f * kCellW});
        auto* turn = stand->AddComponent<NewRotationMethod>();
        turn->cam = camera;
        turn->defaultAvatarRotation = Quat(0, 0, 0, 0);
        turn->slowSpeedRotation = 3.f;
        turn->speedRotation = 0.6f;
        GameObject* spinner = GameObject::Create("Spinner", stand->transform());
        // Cancels the stand's half turn, so at rest the shoe starts at the plain 12, -30 degree
        // pose in world space.
        spinner->transform()->SetLocalRotation(glm::inverse(halfTurn) * EulerDegrees({12, -30, 0}));
        spinner->AddComponent<ShowroomSpin>();
        const GeneratedShoe& shoe = ShoeOf(kinds[i]);
        ShoeObjects shown = BuildShoeObjects(spinner->transform(), shoe, ColorsOfFirstLevel(kinds[i]), false);
        // Subtracting the bounds' centre removes the model's own offset; the 0.45 then lifts its
        // middle to the height of the collider's centre.
        shown.root->transform()->SetLocalPosition(-shoe.bounds.Center() + Vec3(0, 0.45f, 0));
    }
    // Must come after the loop, as the labels are made from the stands already in the grid.
    AddLabels(grid->transform(), static_cast<int>(kinds.size()), kCellH);
}

} // namespace content
