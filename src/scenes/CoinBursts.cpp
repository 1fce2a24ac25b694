#include "scenes/CoinBursts.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/GameManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scene_controls/ScreenAnchorFollower.h"
#include "scene_controls/StageFraming.h"
#include "scene_controls/particleAttractorMove.h"
#include "scenes/Screens.h"

using namespace engine;

namespace scenes {

namespace {

// A flat coin seen face on, white so that each particle's gold tints it: a body with a
// darker rim, an embossed ring inside, and a one-texel soft edge.
const TexturePtr& CoinTexture() {
    static const TexturePtr texture = [] {
        constexpr int n = 64;
        auto t = std::make_shared<Texture2D>(n, n);
        t->name = "Coin";
        const float r = n * 0.5f - 1.f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) - n * 0.5f, dy = (y + 0.5f) - n * 0.5f;
                const float d = std::sqrt(dx * dx + dy * dy) / r;
                const float alpha = std::clamp((1.f - d) * r, 0.f, 1.f);
                float shade = 1.f;
                if (d > 0.8f)
                    shade = 0.72f;
                else if (std::abs(d - 0.6f) < 0.06f)
                    shade = 0.82f;
                else // lit from the top left
                    shade = 1.f - 0.12f * std::clamp((dx - dy) / (2.f * r) + 0.5f, 0.f, 1.f);
                const auto v = static_cast<std::uint8_t>(std::lround(shade * 255.f));
                t->SetPixel(x, y, {v, v, v, static_cast<std::uint8_t>(std::lround(alpha * 255.f))});
            }
        return t;
    }();
    return texture;
}

struct BurstLook {
    const char* name;
    std::vector<Burst> bursts;
    int coins;
};

// Seconds a coin lives: long enough to reach the counter from the shoe (about a second, the
// last burst of the big reward a quarter second later), then it vanishes into the counter and
// the burst stops.
constexpr float kCoinLifetime = 1.6f;
// The attraction starts slow, so the coins first spray out of the shoe, and speeds up by
// 2 units/s every second (the burst's own rule).
constexpr float kFlightSpeed = 3.f;

GameObject* BuildBurst(Transform* parent, bool big, Ref<Transform> origin) {
    const BurstLook look = big ? BurstLook{"particleCoinBIG", {{0.f, 12}, {0.12f, 10}, {0.24f, 8}}, 30}
                               : BurstLook{"particleCoinSMALL", {{0.f, 12}}, 12};
    ParticleSystemDef def;
    def.main.duration = 0.3f;
    def.main.loop = false;
    def.main.startLifetime = kCoinLifetime;
    def.main.startSpeed = MinMaxCurve(1.f, 2.f);
    def.main.startSize = MinMaxCurve(0.16f, 0.22f);
    def.main.startColor = MinMaxGradient(Color(1.f, 0.74f, 0.12f, 1.f), Color(1.f, 0.88f, 0.38f, 1.f));
    // The attraction compares particle positions with the target's world position.
    def.main.simulationSpace = ParticleSystemSimulationSpace::World;
    def.main.maxParticles = look.coins;
    def.main.playOnAwake = true;
    def.emission.rateOverTime = 0;
    def.emission.bursts = look.bursts;
    def.shape.shapeType = ParticleSystemShapeType::Sphere;
    def.shape.radius = 0.2f;

    GameObject* go = GameObject::Create(look.name, parent);
    go->SetLayer(kCoinLayer);
    if (origin) go->transform()->SetPosition(origin->position());
    go->AddComponent<ParticleSystem>(def);
    auto material = Material::Create(ShaderKind::Particles, Color::White(), "Coin");
    material->SetMainTexture(CoinTexture());
    go->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(material);
    go->AddComponent<particleAttractorMove>()->speed = kFlightSpeed;
    return go;
}

} // namespace

PrefabPtr CoinBurstPrefab(bool big, Transform* origin) {
    return MakePrefab(
        big ? "particleCoinBIG" : "particleCoinSMALL",
        [big, from = Ref<Transform>(origin)](Transform* parent) { return BuildBurst(parent, big, from); });
}

void BuildCoinBursts(newScripts::GameManager& gm, Transform* stageRoot, RectTransform* coinCounter) {
    assert(stageRoot && coinCounter);
    gm.particleCoinSMALL = CoinBurstPrefab(false, stageRoot);
    gm.particleCoinBIG = CoinBurstPrefab(true, stageRoot);

    GameObject* mainGo = GameObject::FindWithTag("MainCamera");
    Camera* main = mainGo ? mainGo->GetComponent<Camera>() : nullptr;
    assert(main && "the coin camera copies the main camera: build it first");

    GameObject* targetGo = GameObject::Create("CoinTarget");
    auto* follower = targetGo->AddComponent<ScreenAnchorFollower>();
    follower->anchor = coinCounter;
    if (main && stageRoot) {
        // At the shoe's depth the coins keep the size they sprang out with.
        const Transform* eye = main->transform();
        follower->distance = glm::dot(stageRoot->position() - eye->position(), eye->forward());
    }
    gm.targetParticle = targetGo->transform();
    if (!main) return;

    GameObject* camGo = GameObject::Create("CoinCamera", main->transform());
    camGo->SetTag(kOverlayCameraTag);
    auto* coinCam = camGo->AddComponent<Camera>();
    coinCam->SetOrthographic(main->orthographic());
    coinCam->SetFieldOfView(main->fieldOfView());
    coinCam->SetOrthographicSize(main->orthographicSize());
    coinCam->SetNearClipPlane(main->nearClipPlane());
    coinCam->SetFarClipPlane(main->farClipPlane());
    coinCam->SetDepth(kCoinCameraDepth);
    coinCam->SetClearFlags(CameraClearFlags::Depth);
    coinCam->SetCullingMask(1u << kCoinLayer);
    main->SetCullingMask(main->cullingMask() & ~(1u << kCoinLayer));
    // The stage's framing changes the main camera's lens with the screen's shape, frame by frame;
    // the coins must go through the same lens to land on the counter.
    if (const auto* framing = mainGo->GetComponent<StageFraming>()) {
        auto* same = camGo->AddComponent<StageFraming>();
        same->referenceFieldOfView = framing->referenceFieldOfView;
        same->referenceAspect = framing->referenceAspect;
        same->orthographicHalfHeight = framing->orthographicHalfHeight;
        same->orthographicHalfWidth = framing->orthographicHalfWidth;
    }
}

} // namespace scenes
