// The CPU particle system: emission, the cap, the stop notification and particle read/write.
#include <gtest/gtest.h>

#include "platform/particles/ParticleService.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/gl/Renderer.h"
#include "support/GlTestContext.h"
#include "support/MachineSkip.h"
#include "support/TestWorld.h"

using namespace engine;
using smtest::GlTestContext;

namespace {

// An eighth of a second is exact in binary, so steps add up without rounding: 4 of them make
// exactly 0.5 s and 8 exactly 1 s. The counts below rely on this where a step falls on a burst,
// the end of a run or the end of a lifetime.
constexpr float kDt = 0.125f;

// A burst at the start of a one-shot run, from a point, without speed: easy to reason about.
ParticleSystemDef BurstDef(int count, float lifetime = 1.f) {
    // Callers that only count emitted particles pass a lifetime of 10 or 100 s, so that no death
    // disturbs the count.
    ParticleSystemDef d;
    d.main.duration = 0.5f;
    d.main.loop = false;
    d.main.startLifetime = lifetime;
    d.main.startSpeed = 0.f;
    d.emission.rateOverTime = 0.f;
    d.emission.bursts = {{0.f, count}};
    // Without a shape the particles start at the system's own origin, which the world and local
    // space test and the renderer test take as given.
    d.shape.enabled = false;
    return d;
}

class Particles : public smtest::TestWorld {
protected:
    ParticleSystem* Make(const ParticleSystemDef& def, const char* name = "ps") {
        return GameObject::Create(name)->AddComponent<ParticleSystem>(def);
    }
};

// The first step covers the burst at 0 s. The next two take the run from 0.125 to 0.375 s, past
// the burst at 0.25 s, which gives 30 + 12 = 42.
TEST_F(Particles, BurstsEmitTheirCountAndLongFramesSkipNone) {
    auto d = BurstDef(30, 100.f);
    d.emission.bursts.push_back({0.25f, 12});
    ParticleSystem* ps = Make(d);
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 30);
    Step(2, kDt);
    EXPECT_EQ(ps->particleCount(), 42);

    // A single 3.5 s frame spans several 1 s cycles. Firing only the current cycle's burst would
    // leave 5 particles instead of 4 x 5 = 20.
    auto looping = BurstDef(5, 100.f);
    looping.main.loop = true;
    looping.main.duration = 1.f;
    ParticleSystem* loop = Make(looping, "loop");
    Step(1, 3.5f); // cycles starting at 0, 1, 2 and 3 s each fire their burst
    EXPECT_EQ(loop->particleCount(), 20);
}

// At 10 particles per second, 8 steps give 10. The further 16 steps reach 3 s, but the run lasts 2
// s, so the total stops at 20.
TEST_F(Particles, RateEmitsOverTime) {
    auto d = BurstDef(0, 100.f);
    d.main.duration = 2.f;
    d.emission.rateOverTime = 10.f;
    // Drops the zero-count burst that BurstDef put in, leaving the rate as the only source.
    d.emission.bursts.clear();
    ParticleSystem* ps = Make(d);
    Step(8, kDt); // one second
    EXPECT_EQ(ps->particleCount(), 10);
    Step(16, kDt); // the run's two seconds are over: no more particles
    EXPECT_EQ(ps->particleCount(), 20);
    // Emitting ends with the run, while playing lasts until the last particle is gone; the two
    // flags differ in between.
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()); // its particles still live
}

// The cap of 20 is tried against a burst of 100, a manual Emit on a full system and a SetParticles
// of 50. Each is cut off at the cap rather than refused or left to overflow.
TEST_F(Particles, MaxParticlesCapsEveryWayIn) {
    auto d = BurstDef(100, 100.f);
    d.main.maxParticles = 20;
    ParticleSystem* ps = Make(d);
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 20);
    std::vector<Particle> many(50);
    ps->SetParticles(many, 50);
    EXPECT_EQ(ps->particleCount(), 20);
    // The cap can change while the system runs: lowering it also removes living particles, here 20
    // down to 8 at the next step.
    ps->main().maxParticles = 8;
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(Particles, StoppedNotificationOnceAfterTheLastParticleDies) {
    ParticleSystem* ps = Make(BurstDef(10, 1.f));
    int stops = 0;
    ps->onStopped = [&] { ++stops; };
    Step(1, kDt);
    EXPECT_TRUE(ps->isPlaying());
    // Seven steps in all reach 0.875 s, between the end of emission and the end of the particles'
    // lives, so the notification must still be held back.
    Step(6, kDt); // the run ended at 0.5 s, the particles live until 1 s
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_EQ(stops, 0);
    // The ninth step reaches 1.125 s, past the lifetime of 1 s. The last death, the notification
    // and the change to stopped all belong to this stretch.
    Step(2, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // An empty, stopped system keeps being stepped; it must not report its stop again.
    Step(10, kDt);
    EXPECT_EQ(stops, 1);

    ps->Play(); // a new run, a new notification
    // Ten steps are 1.25 s, enough for the new run's 0.5 s of emission and its particles' 1 s of
    // life.
    Step(10, kDt);
    EXPECT_EQ(stops, 2);
}

// A rate of 40 per second gives 5 particles a step, each living 0.5 s. The 20 steps are 2.5 s,
// five cycles of the 0.5 s duration, and none of the cycle ends may count as a stop.
TEST_F(Particles, StopEndsALoopingRunAndNotifiesWhenEmpty) {
    auto d = BurstDef(0, 0.5f);
    d.main.loop = true;
    d.emission.rateOverTime = 40.f;
    d.emission.bursts.clear();
    ParticleSystem* ps = Make(d);
    int stops = 0;
    ps->onStopped = [&] { ++stops; };
    Step(20, kDt);
    EXPECT_EQ(stops, 0);
    ps->Stop();
    // An explicit Stop clears the playing flag at once even though particles remain, unlike a run
    // that ends by itself, which still counts as playing until it is empty.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    // Four steps are 0.5 s, one full lifetime, so even the particles emitted just before the Stop
    // are gone.
    Step(4, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stops, 1);

    ps->Play();
    Step(2, kDt);
    ps->Stop(true); // cleared at once: reported at the next step
    Step(1, kDt);
    EXPECT_EQ(stops, 2);
}

TEST_F(Particles, GetAndSetParticlesRoundTrip) {
    ParticleSystem* ps = Make(BurstDef(6, 10.f));
    Step(1, kDt);
    // Sized for the largest possible count, so one buffer can serve any call; the returned n, not
    // the buffer's size, says how many entries are valid.
    std::vector<Particle> buffer(ps->main().maxParticles);
    const int n = ps->GetParticles(buffer);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(buffer.size(), static_cast<std::size_t>(ps->main().maxParticles)); // never shrunk
    for (int i = 0; i < n; ++i)
        buffer[i].position = Vec3(static_cast<float>(i), 2, 0);
    // Only the first n entries are written back; the rest of the buffer holds no living particles.
    ps->SetParticles(buffer, n);

    // An empty vector is grown to fit, so callers need not size the buffer first.
    std::vector<Particle> small;
    ASSERT_EQ(ps->GetParticles(small), 6);
    ASSERT_EQ(small.size(), 6u);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(small[i].position, Vec3(static_cast<float>(i), 2, 0));

    small[2].remainingLifetime = 0; // written back dead: gone at the next step
    // A count below the present one drops the tail: 6 particles become 4. The dead entry at index
    // 2 is among those kept, so the next step leaves 3.
    ps->SetParticles(small, 4);
    EXPECT_EQ(ps->particleCount(), 4);
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 3);
    // A negative count acts as zero and empties the system.
    ps->SetParticles(small, -3);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, WorldSpaceParticlesStayPutLocalOnesFollow) {
    auto d = BurstDef(1, 10.f);
    d.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ParticleSystem* world = Make(d, "world");
    // Moved before the first step, so the burst leaves from (5, 0, 0) and not from where the
    // object was created.
    world->transform()->SetPosition(Vec3(5, 0, 0));
    d.main.simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystem* local = Make(d, "local");
    local->transform()->SetPosition(Vec3(5, 0, 0));
    Step(1, kDt);
    // Only the object moves now; its world-space particle must stay at (5, 0, 0).
    world->transform()->SetPosition(Vec3(-3, 0, 0));
    Step(1, kDt);
    EXPECT_EQ(world->particles().at(0).position, Vec3(5, 0, 0));
    EXPECT_EQ(local->particles().at(0).position, Vec3(0)); // in the system's own space
}

TEST_F(Particles, StartValuesAndGravity) {
    // With 200 even draws over an alpha range of 31, a spread above 20 is as good as certain,
    // while one value shared by all would give a spread of 0.
    auto d = BurstDef(200, 10.f);
    d.main.simulationSpace = ParticleSystemSimulationSpace::World;
    d.main.gravityModifier = 1.f;
    d.main.startSize = MinMaxCurve(0.5f, 1.5f);
    // The brush's spray: one colour at two alphas beyond 1.
    d.main.startColor = MinMaxGradient(Color(1, 0, 0, 185.f), Color(1, 0, 0, 216.f));
    ParticleSystem* ps = Make(d);
    Step(1, kDt);
    float minA = 1e9f, maxA = -1e9f;
    for (const auto& p : ps->particles()) {
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
        EXPECT_EQ(p.startColor.r, 1.f);
        minA = std::min(minA, p.startColor.a);
        maxA = std::max(maxA, p.startColor.a);
    }
    EXPECT_GE(minA, 185.f);
    EXPECT_LE(maxA, 216.f);
    EXPECT_GT(maxA - minA, 20.f); // really drawn between the two
    // Nine steps have run but only eight show in the velocity: the step that emits a particle does
    // not accelerate it. 8 x 0.125 s x 9.81 = 9.81.
    Step(8, kDt);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 1e-4f);
}

TEST_F(Particles, ShapesEmitWithinTheirBounds) {
    struct Case {
        ParticleSystemShapeType type;
        float maxDistance;
    };
    // The box has edges of 2, so its corners lie sqrt(3) = 1.73 from the centre, just under the
    // 1.8 allowed. For the sphere and the cone the bound is the radius.
    for (const Case c : {Case{ParticleSystemShapeType::Sphere, 2.f}, Case{ParticleSystemShapeType::Cone, 2.f},
                         Case{ParticleSystemShapeType::Box, 1.8f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto d = BurstDef(100, 10.f);
        d.main.startSpeed = 1.f;
        d.shape.enabled = true;
        d.shape.shapeType = c.type;
        d.shape.radius = 2.f;
        d.shape.scale = Vec3(2);
        ParticleSystem* ps = Make(d);
        // A step of zero length still fires the burst at 0 s but moves nothing, so the positions
        // checked are the starting points in spite of the speed of 1.
        Step(1, 0.f);
        ASSERT_EQ(ps->particleCount(), 100);
        for (const auto& p : ps->particles()) {
            EXPECT_LE(glm::length(p.position), c.maxDistance);
            EXPECT_NEAR(glm::length(p.velocity), 1.f, 1e-4f);
            if (c.type == ParticleSystemShapeType::Cone) {
                // The cone opens towards +z, so no particle may leave sideways or backwards.
                EXPECT_GT(p.velocity.z, 0.f);
            }
        }
    }
}

TEST_F(Particles, PlayOnAwakeAndInactiveObjects) {
    auto d = BurstDef(3, 10.f);
    d.main.playOnAwake = false;
    ParticleSystem* idle = Make(d, "idle");
    Step(2, kDt);
    EXPECT_EQ(idle->particleCount(), 0);
    EXPECT_FALSE(idle->isPlaying());
    idle->Play();
    Step(1, kDt);
    EXPECT_EQ(idle->particleCount(), 3);

    // A system on an inactive object neither plays nor steps until it is shown.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* ps = hidden->AddComponent<ParticleSystem>(BurstDef(4, 10.f));
    Step(2, kDt);
    EXPECT_EQ(ps->particleCount(), 0);
    hidden->SetActive(true);
    // The run begins when the object is shown. Had the two hidden steps counted, the burst at 0 s
    // would already have been passed.
    Step(1, kDt);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(world().Service<ParticleService>().Systems().size(), 2u);
}

TEST_F(Particles, RendererPlacesQuadsAndOwnsItsMaterialCopy) {
    auto d = BurstDef(1, 10.f);
    d.main.startSize = 0.5f;
    d.main.startColor = Color(1, 0, 0, 216.f); // drawn clamped
    ParticleSystem* ps = Make(d);
    ps->transform()->SetPosition(Vec3(1, 2, 3));
    ps->transform()->SetLocalScale(Vec3(2));
    auto* r = ps->gameObject()->AddComponent<ParticleSystemRenderer>();
    auto& hooks = world().Service<RenderHooks>();
    // Adding the renderer registers it with the hooks at once, before any step.
    ASSERT_EQ(hooks.Drawables().size(), 1u);
    Step(1, kDt);
    // Emit adds its particle immediately, so there are two to read back without another step.
    ps->Emit(1);
    auto quads = std::vector<Billboard>{};
    std::vector<Particle> moved;
    ps->GetParticles(moved);
    // This position is local: scaled by 2 and moved by (1, 2, 3) it becomes (3, 2, 3). The size
    // follows the same scale, 0.5 x 2 = 1.
    moved[1].position = Vec3(1, 0, 0);
    ps->SetParticles(moved, 2);
    r->BuildBillboards(quads);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].center, Vec3(1, 2, 3));
    EXPECT_EQ(quads[1].center, Vec3(3, 2, 3)); // local space goes through the transform
    EXPECT_EQ(quads[0].size, Vec2(1));         // and its scale
    EXPECT_EQ(quads[0].color, (Color32{255, 0, 0, 255}));

    // Held to show that material() swaps in a copy on first use: the green goes to the copy, and
    // the original, which other renderers could share, stays white.
    const MaterialPtr shared = r->sharedMaterial();
    r->material()->SetColor(Color(0, 1, 0, 1));
    EXPECT_NE(r->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(r->material(), r->sharedMaterial()); // copied once

    r->SetEnabled(false);
    EXPECT_TRUE(hooks.Drawables().empty());
    // Enabled again first, so that the empty list at the end is the work of the destruction and
    // not of the earlier switch-off.
    r->SetEnabled(true);
    Destroy(r->gameObject());
    Step(1, kDt);
    EXPECT_TRUE(hooks.Drawables().empty());
}

} // namespace

namespace {

TEST(ParticleDrawing, ParticlesShowAsSoftCameraFacingDots) {
    GlTestContext gl(64, 64);
    if (!gl.ok()) SM_SKIP_UNLESS_CI(gl.error());
    World world;
    // GameObject::Create takes no world, so this one has to be current before any object is made.
    world.MakeCurrent();
    InstallRenderer(world);
    Renderer::Current()->SetTargetSize(64, 64);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Black());

    auto d = BurstDef(1, 10.f);
    d.main.startSize = 2.f;
    d.main.startColor = Color(1, 0, 0, 1);
    d.main.simulationSpace = ParticleSystemSimulationSpace::World;
    GameObject* go = GameObject::Create("spray");
    // Straight ahead of the camera at the origin. Under a 60 degree field of view the quad's half
    // side is 1/5 / tan(30 degrees) x 32 = 11 pixels, so the rim pixel, 9 across and 9 up, is
    // inside the square but 12.7 pixels from the centre, outside the round dot.
    go->transform()->SetPosition(Vec3(0, 0, 5));
    go->AddComponent<ParticleSystem>(d);
    go->AddComponent<ParticleSystemRenderer>();
    world.Frame(kDt);

    const Color32 centre = gl.PixelAt(32, 32);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    const Color32 corner = gl.PixelAt(2, 2);
    EXPECT_LT(corner.r, 10);
    // The dot's rim fades out instead of ending in a square edge.
    const Color32 rim = gl.PixelAt(32 + 9, 32 + 9);
    EXPECT_LT(rim.r, centre.r);
}

} // namespace
