// The controls where the player meets them in the game scene: while a part is painted the brush
// tip sits on the face being painted and points out of it, whichever way that face looks, and
// its ring shows only while the finger paints; the finished shoe on the victory screen turns
// with a drag on it and eases back.
#include <cmath>

#include "core/GameSceneFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "scene_controls/NewRotationMethod.h"
#include "support/Expect.h"

namespace smtest {
namespace {

float Yaw(const Transform* t) {
    const Vec3 f = t->forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class ControlsInSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        cat = TestCategory("Cat_C", TypeOfShoes::Tiger,
                           {TestLevel("C0", TypeOfShoes::Tiger, 0, {{selectColors::Red, 2.f}})});
        Load({cat});
        Play(cat);
        // The strips of the test shoe have no collider of their own: the brush needs one to meet.
        for (Part& p : level().part) {
            GameObject* go = p.PartColor->gameObject();
            go->AddComponent<MeshCollider>()->sharedMesh = go->GetComponent<MeshFilter>()->mesh;
        }
    }
    Transform* Tip() { return GameObject::Find("BrushTip")->transform(); }
    bool RingShown() { return gm().brushTouchPoint->activeSelf(); }
    CategoriePtr cat;
};

TEST_F(ControlsInSceneTest, TheTipSitsOnThePaintedFaceAndPointsOutOfItWhicheverWayItLooks) {
    const struct {
        const char* face;
        float yaw;   // of the level copy
        Vec3 normal; // of the painted face, in the world
    } cases[] = {{"towards the camera", 0, {0, 0, 1}}, {"away from the camera", 180, {0, 0, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        level().transform()->SetRotation(AngleAxis(c.yaw, kUp));
        Press();
        Hold(0.25f);
        ExpectNear(Tip()->position(), gm().brush->position(), 1e-3f);
        ExpectNear(Tip()->forward(), c.normal, 1e-3f);
        EXPECT_TRUE(RingShown());
        Release();
        EXPECT_FALSE(RingShown());
        part(0).currentPositionInPath = 0;
    }
}

TEST_F(ControlsInSceneTest, TheVictoryShoeTurnsWithADragOnItAndEasesBack) {
    RunPart(2.f);
    ASSERT_TRUE(gm().isLevelCompleted);
    ASSERT_TRUE(gm().Shoes3DVictory);
    Transform* table = gm().position3DShoes->parent();
    // Through the stage's own lens: the overlay cameras' lenses would miss the shoe's ends.
    EXPECT_EQ(table->gameObject()->GetComponent<NewRotationMethod>()->cam.get(), Camera::main());
    const float rest = Yaw(table);
    const Vec3 s =
        Camera::main()->WorldToScreenPoint(gm().Shoes3DVictory->transform()->position() + Vec3(0, 0.3f, 0));
    PointerDown({s.x, s.y});
    Step();
    PointerMove({s.x + 50, s.y});
    Step();
    // A finger moving right turns it the negative way, 0.6 degrees a pixel.
    EXPECT_NEAR(std::remainder(Yaw(table) - rest, 360.f), -30, 0.01f);
    PointerUp({s.x + 50, s.y});
    StepSeconds(2);
    EXPECT_NEAR(std::remainder(Yaw(table) - rest, 360.f), 0, 0.5f);
}

} // namespace
} // namespace smtest
