// The stage: the perspective camera over the shoe, the key light, the shoe container, the
// confetti that rains when the shoe is painted, and the background behind it all.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/shoes/ShoeStage.h"
#include "core/GameManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShapeSprites.h"
#include "scene_controls/StageFraming.h"
#include "scenes/Screens.h"
#include "scenes/UiKit.h"

using namespace engine;

namespace scenes {

namespace {

void CameraAndLight() {
    auto& settings = RenderSettings::Current();
    settings.ambientSkyColor = {0.66f, 0.68f, 0.76f, 1.f};
    settings.ambientGroundColor = {0.36f, 0.33f, 0.36f, 1.f};
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    // A step to the stage's right of the shoe (the camera looks down -z, so world -x is the
    // screen's right): the shoe stands a little left of the middle, its heel clear of the column
    // of round buttons on the right on every path and every aspect.
    camGo->transform()->SetPosition({-0.07f, 1.6f, 6.6f});
    camGo->transform()->SetEulerAngles({12.f, 180.f, 0.f});
    auto* cam = camGo->AddComponent<Camera>();
    camGo->AddComponent<StageFraming>(); // as wide on every screen as 42 degrees high on 9:16
    cam->SetNearClipPlane(0.1f);
    cam->SetFarClipPlane(60.f);
    // The background canvas is drawn before this camera.
    cam->SetClearFlags(CameraClearFlags::Depth);

    GameObject* lightGo = GameObject::Create("Key Light");
    lightGo->transform()->SetRotation(LookRotation(glm::normalize(Vec3(0.4f, -0.7f, -0.6f))));
    lightGo->AddComponent<Light>()->SetIntensity(0.9f);
}

// Three bursts of two colours each, falling over the shoe from above.
GameObject* Confetti() {
    GameObject* confetti = GameObject::Create("Confetti");
    confetti->transform()->SetPosition(content::kShoeStagePosition + Vec3(0, 2.6f, 0.4f));
    confetti->transform()->SetEulerAngles({90.f, 0.f, 0.f});
    const std::array<std::pair<Color, Color>, 3> colors = {{
        {{1.f, 0.3f, 0.45f, 1.f}, {1.f, 0.85f, 0.2f, 1.f}},
        {{0.3f, 0.6f, 1.f, 1.f}, {0.45f, 1.f, 0.6f, 1.f}},
        {{0.8f, 0.4f, 1.f, 1.f}, {1.f, 0.6f, 0.2f, 1.f}},
    }};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        ParticleSystemDef c;
        c.main.loop = false;
        c.main.duration = 1.5f;
        c.main.startLifetime = MinMaxCurve(1.6f, 2.6f);
        c.main.startSpeed = MinMaxCurve(1.5f, 3.5f);
        c.main.startSize = MinMaxCurve(0.05f, 0.1f);
        c.main.startColor = MinMaxGradient(colors[i].first, colors[i].second);
        c.main.gravityModifier = 0.25f;
        c.main.simulationSpace = ParticleSystemSimulationSpace::World;
        c.main.maxParticles = 300;
        c.emission.rateOverTime = 0;
        c.emission.bursts = {{0.f, 70}, {0.4f, 40}};
        c.shape.shapeType = ParticleSystemShapeType::Cone;
        c.shape.angle = 40;
        c.shape.radius = 1.2f;
        c.randomSeed = 11 + i;
        GameObject* burst = GameObject::Create("ConfettiBurst" + std::to_string(i), confetti->transform());
        burst->AddComponent<ParticleSystem>(c);
        burst->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(
            Material::Create(ShaderKind::Particles, Color::White(), burst->name()));
    }
    confetti->SetActive(false);
    return confetti;
}

// The backgrounds the controller picks from (index 1 is the tutorial's), and a soft floor glow
// under the shoe, on a canvas drawn before the 3D camera.
void Background(GameManager& gm) {
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("BackgroundCanvas");
    canvasGo->AddComponent<Canvas>()->SetDrawDepth(-10);
    gm.bgPanelImage = Decor(Fill("BgPanel", canvasGo->transform()), nullptr, Color::White());
    gm.bgImage = {
        ShapeSprites::VerticalGradient({0.80f, 0.86f, 1.f, 1.f}, {0.97f, 0.90f, 0.96f, 1.f}),
        ShapeSprites::VerticalGradient({1.f, 0.93f, 0.80f, 1.f}, {0.99f, 0.97f, 0.93f, 1.f}),
        ShapeSprites::VerticalGradient({0.78f, 0.95f, 0.92f, 1.f}, {0.93f, 0.97f, 1.f, 1.f}),
        ShapeSprites::VerticalGradient({0.93f, 0.85f, 1.f, 1.f}, {1.f, 0.93f, 0.90f, 1.f}),
    };
    gm.bgPanelImage->SetSprite(gm.bgImage[0]);
    Decor(Box("FloorGlow", canvasGo->transform(), {0.5f, 0.5f}, {1300, 520}, {0, -240}),
          ShapeSprites::RadialGradient(Color(1, 1, 1, 0.75f), Color(1, 1, 1, 0)), Color::White());
}

} // namespace

void BuildStage(GameManager& gm) {
    CameraAndLight();
    GameObject* container = GameObject::Create("ContainerLevel");
    container->transform()->SetPosition(content::kShoeStagePosition);
    container->transform()->SetEulerAngles({0.f, content::kShoeStageYawDegrees, 0.f});
    gm.ContainerLevel = container->transform();
    gm.confetti = Confetti();
    Background(gm);
}

} // namespace scenes
