// The coin burst (particles drawn to a target, the call-back after the stop) and the shoe photo.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/Renderer.h"
#include "platform/resources/MeshFilter.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene_controls/SneekerRenderTexture.h"
#include "scene_controls/particleAttractorMove.h"
#include "support/GlTestContext.h"
#include "support/GlWorld.h"
#include "support/TestWorld.h"

using namespace engine;
using smtest::GlTestContext;

namespace {

// A binary fraction, so frame times add up exactly.
constexpr float kDt = 1.f / 64.f;

// Coins that sit where they are put: no speed, no shape, long lives.
ParticleSystemDef StillCoins(int count, float lifetime = 100.f) {
    // One burst at time zero is the sole source of coins, since the rate is zero and the system
    // does not loop. With a duration of 0.1 s the system can stop once its last coin dies, so the
    // lifetime passed in decides when the stop comes. World space lets a particle's position be
    // compared directly with the target's world position.
    ParticleSystemDef d;
    d.main.duration = 0.1f;
    d.main.loop = false;
    d.main.startLifetime = lifetime;
    d.main.startSpeed = 0.f;
    d.main.simulationSpace = ParticleSystemSimulationSpace::World;
    d.emission.rateOverTime = 0.f;
    d.emission.bursts = {{0.f, count}};
    d.shape.enabled = false;
    return d;
}

class CoinBurst : public smtest::TestWorld {
protected:
    CoinBurst() {
        // The target's world position is not its local one: the attraction must use the world.
        GameObject* holder = GameObject::Create("CounterHolder");
        holder->transform()->SetPosition({10, 0, 0});
        GameObject* t = GameObject::Create("Counter", holder->transform());
        // The target ends up at (10, 2, 0) in the world; code that read the local position would
        // pull the coins to (0, 2, 0) instead.
        t->transform()->SetLocalPosition({0, 2, 0});
        target = t->transform();
    }

    // Builds a burst at the origin, about 10.2 units from the target. The particle system goes on
    // before the attractor, and no frame runs in here, so a test can still change fields or
    // handlers before the first step.
    particleAttractorMove* Burst(const ParticleSystemDef& def, const char* name = "Coins") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<ParticleSystem>(def);
        auto* a = go->AddComponent<particleAttractorMove>();
        a->target = target;
        return a;
    }
    static ParticleSystem* System(particleAttractorMove* a) { return a->GetComponent<ParticleSystem>(); }

    Vec3 Goal() const { return target->position(); }

    Transform* target = nullptr;
};

// The speed starts at 5 and gains 2 per second whether or not there is anything to pull. 64 frames
// of 1/64 s make exactly one second, hence 7 for the growing burst, while the one with the growth
// switched off stays at 5.
TEST_F(CoinBurst, WithoutLiveParticlesNothingMovesAndTheSpeedStillGrows) {
    auto idle = StillCoins(0);
    idle.main.loop = true; // never ends, never emits
    particleAttractorMove* growing = Burst(idle, "Growing");
    particleAttractorMove* fixed = Burst(idle, "Fixed");
    fixed->autoIncrementeSpeed = false;

    Step(64, kDt);
    EXPECT_EQ(System(growing)->particleCount(), 0);
    EXPECT_FLOAT_EQ(growing->speed, 5.f + 2.f * 1.f);
    EXPECT_FLOAT_EQ(fixed->speed, 5.f);
}

struct LandingCase {
    const char* what;
    Vec3 offset; // from the target
};

// The first step is 5/64, about 0.078 units. The offsets are chosen around it: 0 and 0.03 lie
// within one step, 0.13 takes two, and about 3.74 takes roughly 42 frames, well inside the 120
// that are run.
const LandingCase kLandings[] = {
    {"already on the target", {0, 0, 0}},
    {"closer than one step", {0.03f, 0, 0}},
    {"a step and a half away", {0, -0.12f, 0.05f}},
    {"far away", {-3.f, 1.f, 2.f}},
};

TEST_F(CoinBurst, ParticlesFlyAtMostOneStepAFrameAndStayOnTheTarget) {
    const int n = static_cast<int>(std::size(kLandings));
    particleAttractorMove* a = Burst(StillCoins(n));
    ParticleSystem* ps = System(a);
    Step(1, kDt); // the burst emits
    ASSERT_EQ(ps->particleCount(), n);
    // Works on a copy of the live particles and changes only their positions, so that lifetimes
    // and the other fields stay as the system emitted them.
    std::vector<Particle> placed(ps->particles());
    for (int i = 0; i < n; ++i)
        placed[i].position = Goal() + kLandings[i].offset;
    ps->SetParticles(placed, n);

    std::vector<float> before(n);
    for (int i = 0; i < n; ++i)
        before[i] = glm::length(kLandings[i].offset);
    for (int frame = 0; frame < 120; ++frame) {
        // Read before the frame runs, because the frame moves the coins by the old speed and then
        // raises it. One frame's growth would shift the result by 2/64/64, about 0.0005, which the
        // tolerance of 0.0001 would catch.
        const float step = a->speed * kDt;
        Step(1, kDt);
        ASSERT_EQ(ps->particleCount(), n);
        for (int i = 0; i < n; ++i) {
            const Vec3 p = ps->particles()[i].position;
            const float now = glm::length(p - Goal());
            // A step longer than the remaining distance must end on the target, not beyond it:
            // 0.03 left with a step of 0.078 gives 0, not 0.048 on the far side.
            EXPECT_NEAR(now, std::max(0.f, before[i] - step), 1e-4f)
                << kLandings[i].what << ", frame " << frame;
            // Straight at the target: the particle stays on the line it started on.
            if (now > 1e-4f) {
                // A dot product of 1 between the unit vectors means the direction from the target
                // has not changed; a coin that overshot would give -1. Coins that have landed are
                // skipped, as a zero vector has no direction to normalize.
                EXPECT_NEAR(glm::dot(glm::normalize(p - Goal()), glm::normalize(kLandings[i].offset)), 1.f,
                            1e-4f)
                    << kLandings[i].what;
            }
            // Carries on from the measured distance, not the predicted one, so rounding errors do
            // not pile up over the frames.
            before[i] = now;
        }
    }
    // Exact equality, with no tolerance: a landed coin is put on the target's very position and
    // does not jitter around it.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(ps->particles()[i].position, Goal()) << kLandings[i].what;
}

TEST_F(CoinBurst, WithoutATargetTheCoinsKeepTheirOwnFlight) {
    auto def = StillCoins(3);
    def.main.startSpeed = 1.f;
    def.shape.enabled = true;
    particleAttractorMove* a = Burst(def);
    a->target = {};
    Step(1, kDt);
    // Taken after the first frame, because the coins do not exist until the burst has emitted. The
    // 32 frames that follow last 0.5 s, so at a start speed of 1 each coin drifts 0.5 units.
    const std::vector<Particle> start = System(a)->particles();
    Step(32, kDt);
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_NEAR(glm::length(System(a)->particles()[i].position - start[i].position), 0.5f, 1e-4f);
    // The emitting frame counts too: 33 frames give 5 + 2 * 33/64 = 6.03125, so the speed grows
    // even with no target to use it on.
    EXPECT_FLOAT_EQ(a->speed, 5.f + 2.f * 33.f * kDt);
}

class CoinCallback : public CoinBurst {
protected:
    // Records when the system stops (its handler is chained before the burst's) and when the
    // call-back arrives.
    particleAttractorMove* Counted(float lifetime) {
        // All four coins share one lifetime and so die together, which makes that lifetime the
        // time of the stop.
        particleAttractorMove* a = Burst(StillCoins(4, lifetime));
        System(a)->onStopped = [this] { stops.push_back(Time::time()); };
        a->Callback = [this] { calls.push_back(Time::time()); };
        return a;
    }
    std::vector<float> stops, calls;
};

TEST_F(CoinCallback, ComesHalfASecondAfterEachStopAndOnlyOnce) {
    particleAttractorMove* a = Counted(0.25f);
    // The five-second limit ends the loop if the system never stops; the size check after it then
    // reports the failure. The check inside also covers the frame of the stop itself, so a
    // call-back sent at once would fail.
    while (stops.empty() && Time::time() < 5.f) {
        Step(1, kDt);
        ASSERT_TRUE(calls.empty()) << "called back before the stop";
    }
    ASSERT_EQ(stops.size(), 1u);
    while (calls.empty() && Time::time() < 5.f)
        Step(1, kDt);
    ASSERT_EQ(calls.size(), 1u);
    // Half a second is exactly 32 frames, and a single frame is about 0.0156 s, so this tolerance
    // does not forgive a call-back that is even one frame early or late.
    EXPECT_NEAR(calls[0] - stops[0], 0.5f, 1e-4f);
    StepSeconds(3.f, kDt);
    EXPECT_EQ(calls.size(), 1u);

    // A second run is a second stop, and so a second call-back.
    System(a)->Play();
    // Two seconds leave room for the 0.25 s life and the 0.5 s delay of the second run, with time
    // over to notice an extra call-back.
    StepSeconds(2.f, kDt);
    ASSERT_EQ(stops.size(), 2u);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1] - stops[1], 0.5f, 1e-4f);
}

// The recorded stop proves that the system did reach its end, so the empty log shows an unset
// call-back being skipped without a complaint, not a stop that never happened.
TEST_F(CoinCallback, WithoutACallbackTheStopPassesQuietly) {
    particleAttractorMove* a = Counted(0.25f);
    a->Callback = nullptr;
    StepSeconds(2.f, kDt);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(CoinCallback, ADestroyedBurstNeverCallsBack) {
    particleAttractorMove* a = Counted(0.25f);
    while (stops.empty())
        Step(1, kDt);
    // Destroyed while the half-second delay is still running; the two seconds after it go well
    // past the moment the call-back was due.
    Destroy(a->gameObject());
    StepSeconds(2.f, kDt);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CoinBurst, SetCountChangesNothing) {
    auto def = StillCoins(8);
    def.main.startSpeed = MinMaxCurve(0.5f, 2.f);
    def.shape.enabled = true;
    def.shape.shapeType = ParticleSystemShapeType::Sphere;
    // The same seed gives both systems the same random speeds and directions, so their coins can
    // be compared for exact equality.
    def.randomSeed = 42;
    for (int count : {INT_MIN, -1, 0, 1, 8, 500, INT_MAX}) {
        SCOPED_TRACE(count);
        particleAttractorMove* plain = Burst(def, "Plain");
        particleAttractorMove* counted = Burst(def, "Counted");
        counted->SetCount(count);
        Step(20, kDt);
        // Called once before the burst has emitted and again in mid-flight. In 40 frames the pull
        // covers about 3.5 units of the ten or so to the target, so the coins are still spread out
        // and a difference would show.
        counted->SetCount(count);
        Step(20, kDt);
        EXPECT_EQ(counted->speed, plain->speed);
        ASSERT_EQ(System(counted)->particleCount(), System(plain)->particleCount());
        for (int i = 0; i < System(plain)->particleCount(); ++i)
            EXPECT_EQ(System(counted)->particles()[i].position, System(plain)->particles()[i].position);
        Destroy(plain->gameObject());
        Destroy(counted->gameObject());
        Step(1, kDt);
    }
}

// ---- the shoe photo ------------------------------------------------------------------------

class ShoePhoto : public smtest::TestWorld {
protected:
    ShoePhoto() {
        GameObject* camGo = GameObject::Create("PhotoCamera");
        camGo->transform()->SetPosition({0, 0, -3});
        cam = camGo->AddComponent<Camera>();
        cam->SetEnabled(false); // drawn only for the photo
        // The background has zero alpha on purpose: if the photo kept the camera's alpha, the
        // opacity checks in the tests would fail.
        cam->SetBackgroundColor({0.2f, 0.6f, 0.3f, 0.f});
        GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
        canvasGo->AddComponent<Canvas>();
        image = GameObject::CreateWith<RectTransform>("Photo", canvasGo->transform())->AddComponent<Image>();
        photo = GameObject::Create("Snapshot")->AddComponent<SneekerRenderTexture>();
        photo->renderCam = cam;
        photo->renderImage = image;
    }
    Camera* cam = nullptr;
    Image* image = nullptr;
    SneekerRenderTexture* photo = nullptr;
};

TEST_F(ShoePhoto, WithTheDefaultsIsAnOpaqueHundredSquareSpritePivotedBottomLeft) {
    GameObject* mainGo = GameObject::Create("Main Camera");
    mainGo->SetTag("MainCamera");
    Camera* main = mainGo->AddComponent<Camera>();
    // Gives the main camera a target of its own, so that the later check for null shows the photo
    // clearing it and is not true from the start.
    main->SetTargetTexture(RenderTexture::Create(8, 8));
    Step();
    EXPECT_EQ(image->sprite(), nullptr) << "no photo before it is asked for";

    // The request is made here, and the sprite is looked for after the next frame has run.
    photo->Snap();
    Step();
    const SpritePtr first = image->sprite();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(first->texture->width(), 100);
    EXPECT_EQ(first->texture->height(), 100);
    EXPECT_EQ(first->texture->format(), TextureFormat::RGB24);
    EXPECT_EQ(first->rect.x, 0.f);
    EXPECT_EQ(first->rect.y, 0.f);
    EXPECT_EQ(first->rect.width, 100.f);
    EXPECT_EQ(first->rect.height, 100.f);
    EXPECT_EQ(first->pivot, Vec2(0, 0));
    for (const Color32& c : first->texture->Pixels())
        ASSERT_EQ(c.a, 255);
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(main->targetTexture(), nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);

    Step(3);
    EXPECT_EQ(image->sprite(), first) << "one photo per request";
    photo->Snap();
    Step();
    ASSERT_NE(image->sprite(), first);
    EXPECT_NE(image->sprite()->texture, first->texture) << "each photo is a texture of its own";
}

// The three frames matter: a request that stayed pending would log again on each of them, and the
// single line shows it is given up after the first try.
TEST_F(ShoePhoto, WithoutACameraTheRequestIsDroppedWithOneLine) {
    photo->renderCam = {};
    photo->Snap();
    Step(3);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(LogLinesWith("SneekerRenderTexture").size(), 1u);
}

using ShoePhotoPixels = smtest::GlWorldOf<32, 32, ShoePhoto>;

TEST_F(ShoePhotoPixels, ShowsWhatTheCameraSeesWithoutItsAlpha) {
    // A red square in the middle third of the view, the background around it.
    auto quad = std::make_shared<Mesh>();
    quad->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    quad->normals.assign(4, {0, 0, -1});
    quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->submeshes = {{0, 2, 1, 0, 3, 2}};
    cam->SetOrthographic(true);
    // The view is 3 units high, twice this size, so the 1-unit square covers about pixels 33 to 66
    // of the 100. Pixel (50, 50) is therefore on the square and (5, 5) on the background.
    cam->SetOrthographicSize(1.5f);
    GameObject* shoe = GameObject::Create("Shoe");
    shoe->AddComponent<MeshFilter>()->mesh = quad;
    shoe->AddComponent<MeshRenderer>()->SetSharedMaterial(
        Material::Create(ShaderKind::Unlit, Color(1, 0, 0, 1)));

    photo->Snap();
    Step();
    ASSERT_NE(image->sprite(), nullptr);
    const Texture2D& t = *image->sprite()->texture;
    const Color32 centre = t.GetPixel(50, 50);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.g, 15);
    const Color32 corner = t.GetPixel(5, 5);
    // The background colour in bytes: 0.2, 0.6 and 0.3 times 255 are 51, 153 and 76.5, with a
    // margin of 3 for rounding.
    EXPECT_NEAR(corner.r, 51, 3);
    EXPECT_NEAR(corner.g, 153, 3);
    EXPECT_NEAR(corner.b, 77, 3);
    for (const Color32& c : t.Pixels())
        ASSERT_EQ(c.a, 255) << "the background's transparency is not kept";
}

} // namespace
