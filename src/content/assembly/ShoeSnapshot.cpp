/*
 * Renders a shoe into a new texture by building a temporary model and camera in the current world,
 * drawing once into a render texture and reading the pixels back. The model is centred on the
 * origin and turned by the yaw, while the camera takes the pitch and is sized to the turned
 * bounds. The rig sits on its own layer and is destroyed before the function returns, so the
 * caller is left with just the texture, or null on failure.
 */
#include "content/assembly/ShoeSnapshot.h"

#include <algorithm>
#include <cmath>

#include "content/tables/Primer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace content {

using namespace engine;

bool CanRenderSnapshots() {
    RenderDevice* device = RenderDevice::Current();
    return device && device->ok();
}

// Returns null without touching the world when there is no working device or the picture would
// have no area; the size check also keeps the aspect ratio below from dividing by zero.
TexturePtr RenderShoeSnapshot(const GeneratedShoe& shoe, const ShoeLook& look, const SnapshotView& view) {
    if (!CanRenderSnapshots() || view.width <= 0 || view.height <= 0) return nullptr;
    World& world = World::Current();

    GameObject* rig = GameObject::Create("ShoeSnapshotRig");
    GameObject* model = GameObject::Create("Shoe", rig->transform());
    model->transform()->SetLocalEulerAngles({0, view.yawDegrees, 0});
    const Vec3 centre = shoe.bounds.Center();
    // Moving each mesh by minus the centre, under the turned model, puts the middle of the shoe's
    // box at the origin. The yaw then turns the shoe about its own middle, and the camera can aim
    // at the origin whatever the bounds are.
    auto addMesh = [&](const MeshPtr& mesh, MaterialPtr material) {
        GameObject* go = GameObject::Create(mesh->name, model->transform());
        go->transform()->SetLocalPosition(-centre);
        go->AddComponent<MeshFilter>()->mesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    };
    for (std::size_t i = 0; i < shoe.parts.size(); ++i) {
        MaterialPtr m;
        // A silhouette takes no part colours, primer or mask, so look is not read at all in this
        // case.
        if (view.silhouette) {
            m = Material::Create(ShaderKind::Lock, "snapshot");
        } else {
            const Color c = i < look.partColors.size() ? look.partColors[i] : Color::White();
            m = Material::Create(ShaderKind::Lit, c, "snapshot");
            m->SetPrimerColor(PrimerUnder(c));
            if (look.mask) m->SetMaskTexture(look.mask);
        }
        addMesh(shoe.parts[i].mesh, m);
    }
    for (const auto& f : shoe.fixed)
        addMesh(f.mesh,
                Material::Create(view.silhouette ? ShaderKind::Lock : ShaderKind::Lit, f.color, "snapshot"));

    // Fit the turned shoe's box into the picture: orthographic, so the fit is exact.
    const Vec3 size = shoe.bounds.Size();
    // Half extents of the turned box as the camera sees it. For a 3 x 1 x 1 box at yaw 0 and pitch
    // 30, halfW is 1.5, depth is 1 and halfH is 0.5 * (0.866 + 0.5) = 0.683.
    const float yaw = glm::radians(view.yawDegrees), pitch = glm::radians(view.pitchDegrees);
    const float halfW = 0.5f * (std::fabs(std::cos(yaw)) * size.x + std::fabs(std::sin(yaw)) * size.z);
    const float depth = std::fabs(std::sin(yaw)) * size.x + std::fabs(std::cos(yaw)) * size.z;
    const float halfH = 0.5f * (std::cos(pitch) * size.y + std::sin(pitch) * depth);
    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    // The fit is half the view's height, so the width is divided by the aspect before the two are
    // compared. With the box above, a 200 x 100 picture and a margin of 0.1, that is max(0.683,
    // 0.75) / 0.8 = 0.9375. The floor of 0.01 keeps the divisor positive when the margin reaches
    // 0.5.
    const float fit = std::max(halfH, halfW / aspect) / std::max(0.01f, 1.f - 2.f * view.margin);

    GameObject* camGo = GameObject::Create("SnapshotCamera", rig->transform());
    // The camera stands 10 units from the origin on the +z side, raised by the pitch, and the half
    // turn in its angles makes it look back. The distance does not change the scale of an
    // orthographic view; it just has to keep the shoe between the clip planes at 0.1 and 30.
    const Vec3 dir{0, std::sin(pitch), std::cos(pitch)};
    camGo->transform()->SetPosition(dir * 10.f);
    camGo->transform()->SetEulerAngles({view.pitchDegrees, 180.f, 0});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(fit);
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(30.f);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(view.background);
    cam->SetCullingMask(1u << kSnapshotLayer);
    auto rt = RenderTexture::Create(view.width, view.height, 24);
    cam->SetTargetTexture(rt);
    // Set after the last child is created, so that it reaches each mesh. The camera's mask admits
    // this layer alone, and a mesh added later would be missing from the picture.
    rig->SetLayerRecursively(kSnapshotLayer);

    cam->Render();
    auto out = std::make_shared<Texture2D>(view.width, view.height);
    // ReadPixels reads from the active render texture, so the snapshot's target is made active for
    // the read and the earlier one is put back for whoever was using it.
    const RenderTexturePtr previous = RenderTexture::active();
    RenderTexture::SetActive(rt);
    const bool read =
        ReadPixels(*out, Rect{0, 0, static_cast<float>(view.width), static_cast<float>(view.height)}, 0, 0);
    RenderTexture::SetActive(previous);

    // The rig is removed whether or not the read succeeded, and at once, so that it is gone before
    // the world draws its next frame.
    rig->SetActive(false);
    world.DestroyImmediate(rig);
    return read ? out : nullptr;
}

} // namespace content
