// Cameras and materials as plain data: screen conversions, the main camera, and the shared vs
// own material rule. No GL context is made here.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/MeshFilter.h"
#include "support/Expect.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Checks camera conversions against positions worked out by hand, then the choice of the main
// camera, the copying of materials and a renderer's bounds. The conversion table is run both ways,
// from screen to world and back, and each ray is tested against the same world point. Each test
// makes its cameras and objects in the fixture's world, and objects leave it only when a step
// follows Destroy. Vectors are compared through this short form of the shared helper, with a
// tolerance that callers widen for pixel values.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) { smtest::ExpectNear(a, b, eps); }

class CameraMath : public smtest::TestWorld {
protected:
    // The camera gets no tag, so it cannot become the main camera until a test tags it. Field of
    // view, orthographic size and near plane keep their defaults; the table's numbers rely on a 60
    // degree view and a half height of 5.
    Camera* MakeCamera(Vec3 position, Vec3 euler, bool ortho = false) {
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        return c;
    }
};

struct ConversionCase {
    const char* what;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    bool ortho;
    // Depth is measured along the camera's forward axis and not along the ray. The top edge at
    // depth 10 from z = -10 therefore lands on z = 0, although that point is about 11.55 units
    // from the camera.
    Vec3 screen; // pixels of the 540x960 screen, depth in z
    Vec3 world;  // expected ScreenToWorldPoint
    // Unit length: for the top edge (0, 0.57735, 1) is divided by 1.1547, giving (0, 0.5, 0.8660).
    Vec3 rayDir; // expected ScreenPointToRay direction
};

// tan(30 degrees) = 0.57735; the screen's aspect is 540 / 960 = 0.5625.
const ConversionCase kCases[] = {
    {"centre, perspective", {0, 0, -10}, {0, 0, 0}, false, {270, 480, 10}, {0, 0, 0}, {0, 0, 1}},
    {"top edge, perspective",
     {0, 0, -10},
     {0, 0, 0},
     false,
     {270, 960, 10},
     {0, 5.7735f, 0},
     {0, 0.5f, 0.8660f}},
    {"right edge is +x, perspective",
     {0, 0, -10},
     {0, 0, 0},
     false,
     {540, 480, 10},
     {3.2476f, 0, 0},
     {0.3089f, 0, 0.9511f}},
    {"bottom left, perspective",
     {0, 0, -10},
     {0, 0, 0},
     false,
     {0, 0, 5},
     {-1.6238f, -2.8868f, -5},
     {-0.2708f, -0.4813f, 0.8337f}},
    {"turned to +x",
     {0, 0, -10},
     {0, 90, 0},
     false,
     {540, 480, 4},
     {4, 0, -11.2990f},
     {0.9511f, 0, -0.3089f}},
    {"looking down", {0, 10, 0}, {90, 0, 0}, false, {270, 480, 10}, {0, 0, 0}, {0, -1, 0}},
    {"centre, orthographic", {1, 2, -10}, {0, 0, 0}, true, {270, 480, 3}, {1, 2, -7}, {0, 0, 1}},
    {"top right, orthographic", {0, 0, -10}, {0, 0, 0}, true, {540, 960, 3}, {2.8125f, 5, -7}, {0, 0, 1}},
};

TEST_F(CameraMath, ScreenPointsBecomeWorldPointsAndRays) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera(c.cameraPosition, c.cameraEuler, c.ortho);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        const Ray ray = cam->ScreenPointToRay(c.screen);
        ExpectNear(ray.direction, c.rayDir);
        // The ray starts on the near plane and passes through the world point.
        const Transform* t = cam->transform();
        EXPECT_NEAR(glm::dot(ray.origin - t->position(), t->forward()), cam->nearClipPlane(), 1e-3f);
        const Vec3 toPoint = c.world - ray.origin;
        // With a unit direction, the length of this cross product is the distance from the world
        // point to the ray's line, so zero means that the ray passes through it.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.f, 2e-3f);
        // And back again.
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 2e-2f);
        // The object goes away with the step, so each case starts without the camera of the one
        // before.
        Destroy(cam->gameObject());
        Step();
    }
}

TEST_F(CameraMath, ConversionsUseTheTargetTextureAndViewport) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    cam->SetOrthographicSize(2);
    cam->SetTargetTexture(RenderTexture::Create(100, 50));
    EXPECT_EQ(cam->pixelWidth(), 100);
    ExpectNear(cam->ScreenToWorldPoint({50, 25, 1}), {0, 0, -9});
    // The 100 x 50 target has an aspect of 2, so a half height of 2 gives a half width of 4. Its
    // top right pixel is thus 4 across and 2 up, and depth 1 from z = -10 gives z = -9.
    ExpectNear(cam->ScreenToWorldPoint({100, 50, 1}), {4, 2, -9});

    // A camera on the right half of the screen: its own centre is three quarters across.
    cam->SetTargetTexture(nullptr);
    cam->SetRect({0.5f, 0, 0.5f, 1});
    ExpectNear(cam->ScreenToWorldPoint({405, 480, 1}), {0, 0, -9});
    // The 960 pixels of height cover 4 units, so 2 units up is 480 pixels above the centre, at y =
    // 960. The depth of 10 is the way from z = -10 to z = 0.
    ExpectNear(cam->WorldToScreenPoint({0, 2, 0}), {405, 480 + 2.f / 2 * 480, 10}, 1e-2f);
}

// Twice the size at the same aspect: pixel (540, 1920) is now the middle of the top edge and must
// give the same world point as (270, 960) does on the smaller screen.
TEST_F(CameraMath, ConversionsFollowTheScreenSize) {
    world().input().SetScreenSize(1080, 1920);
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    ExpectNear(cam->ScreenToWorldPoint({540, 1920, 10}), {0, 5.7735f, 0});
}

// The untagged camera is made first, so main cannot simply take the head of the list. Disabling
// the component and deactivating its object must each take a camera out of both main and
// allCameras.
TEST_F(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});

    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    Step();
    // The second camera still carries the tag, but its object is inactive, so nothing is left to
    // be main.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraMath, OwnMaterialsAreMadeOnceAndLeaveTheAssetAlone) {
    auto asset = Material::Create(ShaderKind::Lit, Color{1, 0, 0, 1}, "Shoe");
    auto tip = Material::Create(ShaderKind::Unlit, Color{1, 1, 1, 1}, "Tip");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterials({asset, tip});
    rb->SetSharedMaterial(asset);

    // Asking for the renderer's own material copies the asset and puts the copy in slot 0, which
    // is why sharedMaterial returns the copy from then on. The other renderer keeps the asset, so
    // the colour change must not reach it.
    MaterialPtr own = ra->material();
    EXPECT_NE(own, asset);
    EXPECT_EQ(ra->material(), own); // made once
    EXPECT_EQ(ra->sharedMaterial(), own);
    own->SetColor({0, 1, 0, 1});
    EXPECT_EQ(asset->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(rb->sharedMaterial(), asset);

    // materials() owns every slot; slot 0 keeps the copy it already had.
    auto all = ra->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], tip);
    all[1]->SetColor({0, 0, 1, 1});
    // The list holds pointers to the materials in the slots, so a change made through it shows in
    // the renderer without assigning the list back.
    EXPECT_EQ(ra->sharedMaterialAt(1)->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tip->color(), (Color{1, 1, 1, 1}));

    // Assigning puts the asset back; the next material() copies again.
    ra->SetMaterial(asset);
    EXPECT_EQ(ra->sharedMaterial(), asset);
    EXPECT_NE(ra->material(), asset);

    // A renderer without materials still hands out a usable one.
    auto* empty = GameObject::Create("c")->AddComponent<MeshRenderer>();
    ASSERT_NE(empty->material(), nullptr);
    // The count is read after material(), which has filled slot 0 of a renderer that was given
    // nothing.
    EXPECT_EQ(empty->materialCount(), 1);
}

// Scale comes before position: x from -1 to 1 becomes -2 to 2 and then 3 to 7. Scaling the
// position as well would give 8 to 12. The flat mesh keeps a depth of zero.
TEST_F(CameraMath, RendererBoundsFollowTheTransform) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};
    mesh->submeshes = {{0, 1, 2}};
    GameObject* go = GameObject::Create("m");
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({5, 0, 0});
    go->transform()->SetLocalScale({2, 2, 2});
    const Bounds b = r->bounds();
    ExpectNear(b.min, {3, -2, 0});
    ExpectNear(b.max, {7, 2, 0});
}

} // namespace
