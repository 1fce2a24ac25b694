#include "scenes/ControlsScene.h"

#include "content/assembly/BrushMeshes.h"
#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeObjects.h"
#include "content/tables/Catalog.h"
#include "game_controls/MoveObject.h"
#include "game_controls/RotateSceneObjects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/BrushHandler.h"
#include "scene_controls/FollowBrush.h"
#include "scene_controls/ForceController.h"
#include "scene_controls/MoveBrush.h"
#include "scene_controls/RotateObject.h"
#include "scene_controls/RotateTheBrush.h"
#include "scene_controls/SneekerRenderTexture.h"
#include "scene_controls/oldScripts/FollowBrush.h"
#include "scenes/ControlsPlayground.h"
#include "scenes/ShowroomFraming.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

// The playground in world units: the shoe's handle moves within x in [-0.8, 0.8] and y in
// [-0.5, 1.5] on the plane z = 1.8 (MoveObject's rule); the brush within [-2.2, 2.2] on z = 0
// (BrushHandler's), its rest along the bottom, where its fake gravity slides it.
constexpr Vec2 kPlayground{4.6f, 5.2f};
constexpr float kShoeScale = 0.7f;

MaterialPtr Lit(Color c, const std::string& name) { return Material::Create(ShaderKind::Lit, c, name); }

GameObject* Shaped(const std::string& name, Transform* parent, const MeshPtr& mesh,
                   std::vector<MaterialPtr> looks) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->mesh = mesh;
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(looks));
    return go;
}

// A flat round disc facing the camera (a lathe about +y, turned a quarter about x).
MeshPtr Disc(float radius) {
    auto m = std::make_shared<Mesh>();
    m->name = "Disc";
    content::Lathe(*m, {{0.f, 0.f}, {radius, 0.f}}, 40);
    m->RecalculateNormals();
    return m;
}

// The shoe: a drag handle (MoveObject) holding a turntable that the swipe and the spin turn, and
// the shoe on it in its first level's colours.
struct ShoeRig {
    MoveObject* drag;
    RotateSceneObjects* swipe;
    RotateObject* spin;
    Transform* handle;
};

ShoeRig Shoe() {
    const content::LevelDef& first = content::Categories().front().levels.front();
    const content::GeneratedShoe& generated = content::ShoeOf(first.kind);
    GameObject* handle = GameObject::Create("ShoeHandle");
    handle->transform()->SetPosition({0, 0.7f, 1.8f});
    auto* box = handle->AddComponent<BoxCollider>();
    box->SetSize({2.1f * kShoeScale, 1.2f * kShoeScale, 1.2f * kShoeScale});
    ShoeRig rig{};
    rig.drag = handle->AddComponent<MoveObject>();
    GameObject* turntable = GameObject::Create("Turntable", handle->transform());
    rig.swipe = turntable->AddComponent<RotateSceneObjects>();
    rig.swipe->keepRotateSpeed = 0.6f; // each frame the finger stays displaced turns a step
    rig.spin = turntable->AddComponent<RotateObject>();
    rig.spin->rotationSpeed = 16;
    GameObject* tilt = GameObject::Create("Tilt", turntable->transform());
    tilt->transform()->SetLocalRotation(EulerDegrees({-14, 25, 0}));
    tilt->transform()->SetLocalScale(Vec3(kShoeScale));
    content::ShoeObjects shown =
        content::BuildShoeObjects(tilt->transform(), generated, content::LevelColors(first), false);
    shown.root->transform()->SetLocalPosition(-generated.bounds.Center());
    rig.handle = handle->transform();
    return rig;
}

// The physics brush on its board: the body BrushHandler drags, pushed along the tilted board by
// ForceController and turned towards its motion by RotateTheBrush; the touch ring follows it
// (MoveBrush) and a paint spot stays under it on the board (FollowBrush). The board's tilt is
// the object "VectorHandler" (its up axis), which ForceController looks up by name.
Rigidbody* Brush(Camera* camera, BrushHandler*& handler) {
    GameObject* vector = GameObject::Create("VectorHandler");
    vector->transform()->SetUp(glm::normalize(Vec3(0, -0.3f, 1)));

    GameObject* board = Shaped("Board", nullptr, Disc(0.9f), {Lit({0.55f, 0.6f, 0.78f, 1}, "Board")});
    board->transform()->SetPosition({0, -1.7f, 0.4f});
    board->transform()->SetRotation(AngleAxis(-90, kRight));
    board->transform()->SetLocalScale({2.6f, 1, 1.2f});

    GameObject* spot = Shaped("PaintSpot", nullptr, Disc(0.16f), {Lit(kAccent, "PaintSpot")});
    spot->transform()->SetRotation(AngleAxis(-90, kRight));
    spot->AddComponent<FollowBrush>();

    GameObject* body = GameObject::Create("PhysicsBrush");
    body->SetTag("Brush");
    body->transform()->SetPosition({0.6f, -1.2f, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    body->AddComponent<ForceController>();
    auto* turn = body->AddComponent<RotateTheBrush>();
    turn->transform = body->transform();
    turn->rigidbody = rb;
    turn->RotateSpeed = 240;
    GameObject* model = Shaped("BrushModel", body->transform(), content::BrushMesh(),
                               {Lit(kAccent, "BrushHandle"), Lit(Color::White(), "BrushBristles"),
                                Lit({0.72f, 0.74f, 0.78f, 1.f}, "BrushFerrule")});
    // Leaning forward, so its heading shows when RotateTheBrush turns it.
    model->transform()->SetLocalRotation(AngleAxis(35, kRight));
    model->transform()->SetLocalScale(Vec3(1.4f));

    GameObject* ring = Shaped("TouchRing", nullptr, content::TipMesh(),
                              {Lit(Color::White(), "TouchRing"), Lit(kAccent, "TouchDot")});
    ring->transform()->SetRotation(AngleAxis(-90, kRight)); // facing the camera until it moves
    ring->transform()->SetLocalScale(Vec3(2.2f));
    auto* follow = ring->AddComponent<MoveBrush>();
    follow->copyTransformPosition = body->transform();
    follow->Offset = {0, 0, -0.05f};
    follow->towards = true;
    follow->lerpVal = 6;
    // The older follower the brush scenes carry: it holds the brush and does nothing.
    auto* old = ring->AddComponent<oldScripts::FollowBrush>();
    old->brush = body;

    // On the brush itself: a drag carries the brush by where the finger took it.
    handler = body->AddComponent<BrushHandler>();
    handler->brush = body;
    handler->myCamera = camera;
    return rb;
}

// The snapshot: a camera of its own that the shoe's handle carries, idle until the photo button
// asks SneekerRenderTexture for a photo, shown in a frame at the top right.
SneekerRenderTexture* Snapshot(Transform* root, Transform* handle) {
    GameObject* camGo = GameObject::Create("PhotoCamera", handle);
    camGo->transform()->SetLocalPosition({0, 0.05f, -3.2f});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetFieldOfView(30);
    cam->SetBackgroundColor({0.99f, 0.95f, 0.86f, 1});
    cam->SetEnabled(false); // it only draws when asked for a photo
    RectTransform* frame = Card("Photo", root, {1, 1}, {250, 250}, {-160, -430}, 24);
    RectTransform* picture = Fill("Picture", frame, 14, 14, 14, 14);
    Image* image = AddImage(picture, nullptr, Color(0.93f, 0.93f, 0.95f, 1));
    image->SetPreserveAspect(true);
    auto* photo = frame->gameObject()->AddComponent<SneekerRenderTexture>();
    photo->renderCam = cam;
    photo->renderImage = image;
    return photo;
}

void Buttons(ControlsPlayground& playground, Transform* root, SneekerRenderTexture& photo,
             RotateObject& spin) {
    struct ModeButton {
        const char* name;
        const char* label;
        ControlsPlayground::Mode mode;
    };
    const ModeButton modes[] = {{"ControlsDrag", "DRAG", ControlsPlayground::Mode::Drag},
                                {"ControlsSwipe", "SWIPE", ControlsPlayground::Mode::Swipe},
                                {"ControlsSpin", "SPIN", ControlsPlayground::Mode::Spin},
                                {"ControlsBrush", "BRUSH", ControlsPlayground::Mode::Brush}};
    const Ref<ControlsPlayground> self(&playground);
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * 250;
        Button* b = PillButton(modes[i].name, root, {0.5f, 0}, {230, 120}, {x, kBannerReserve + 110}, kAccent,
                               modes[i].label);
        const ControlsPlayground::Mode m = modes[i].mode;
        b->onClick.AddListener([self, m] {
            if (self) self->SetMode(m);
        });
        playground.modeButtons.emplace_back(b);
    }
    // Under the live mode's button (the buttons' own scale dips when pressed).
    RectTransform* marker = Box("ControlsModeMarker", root, {0.5f, 0}, {150, 14}, {0, kBannerReserve + 22});
    Decor(marker, ShapeSprites::RoundedRect(7), kAccent, true);
    playground.modeMarker = marker;
    Button* snap = PillButton("ControlsSnap", root, {1, 1}, {250, 100}, {-160, -620}, kGreen, "PHOTO");
    const Ref<SneekerRenderTexture> camera(&photo);
    snap->onClick.AddListener([camera] {
        if (camera) camera->Snap();
    });

    RectTransform* speeds = Box("SpinSpeed", root, {0.5f, 0}, {600, 120}, {0, kBannerReserve + 260});
    const Ref<RotateObject> turner(&spin);
    Button* slower = RoundButton("ControlsSlower", speeds, {0.5f, 0.5f}, {-120, 0}, 110, kPanel,
                                 icons::kChevronLeft, kInk);
    slower->onClick.AddListener([turner] {
        if (turner) turner->DecreaseRotationSpeed();
    });
    Button* faster = RoundButton("ControlsFaster", speeds, {0.5f, 0.5f}, {120, 0}, 110, kPanel,
                                 icons::kChevronRight, kInk);
    faster->onClick.AddListener([turner] {
        if (turner) turner->IncreaseRotationSpeed();
    });
    playground.speedButtons = speeds->gameObject();
}

} // namespace

void BuildControlsScene() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -20});
    auto* camera = camGo->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetFarClipPlane(100);
    camera->SetBackgroundColor({0.95f, 0.95f, 0.97f, 1});
    auto* framing = camGo->AddComponent<content::ShowroomFraming>();
    framing->gridSize = kPlayground;
    framing->gridCenter = {0, -0.2f, 0};
    framing->titleShare = 0.2f;
    framing->bottomShare = 0.2f;

    GameObject* light = GameObject::Create("Key Light");
    light->transform()->SetEulerAngles({30, 20, 0});
    light->AddComponent<Light>();

    ShoeRig shoe = Shoe();
    BrushHandler* handler = nullptr;
    Rigidbody* brush = Brush(camera, handler);

    LoadFontsOnce();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("ControlsCanvas");
    canvasGo->AddComponent<Canvas>();
    Transform* root = canvasGo->transform();
    Label(Band("Title", root, 1, 130, 60), "Heading", "Controls", 76, kInk);
    auto* playground = canvasGo->AddComponent<ControlsPlayground>();
    playground->caption = AddLineText(Band("Caption", root, 1, 60, 200), "", 38, kMuted);
    playground->drag = shoe.drag;
    playground->swipe = shoe.swipe;
    playground->spin = shoe.spin;
    playground->brushHandler = handler;
    playground->brush = brush;
    SneekerRenderTexture* photo = Snapshot(root, shoe.handle);
    Buttons(*playground, root, *photo, *shoe.spin);
}

} // namespace scenes
