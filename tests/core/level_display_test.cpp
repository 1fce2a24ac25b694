// The victory copy of a finished shoe: the painted copy makes way, the display copy hops in at
// the victory spot and lands as its template made it.
#include "core/Levels.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

class LevelDisplayTest : public TestWorld {};

TEST_F(LevelDisplayTest, TheVictoryCopyHopsTwiceAndLandsAsItsTemplateAtTheSpot) {
    const Vec3 templateScale(0.8f);
    auto display = engine::MakePrefab("Display", [templateScale](Transform* parent) {
        GameObject* go = GameObject::Create("Display", parent);
        go->transform()->SetLocalScale(templateScale);
        go->transform()->SetLocalEulerAngles({0, 30, 0});
        return go;
    });
    auto* painted = GameObject::Create("Painted")->AddComponent<Levels>();
    painted->shoes3D = display;
    Transform* spot = GameObject::Create("Spot")->transform();
    spot->SetPosition({1, 2, 3});

    GameObject* copy = painted->Generate3DShoes(spot);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(painted->gameObject()->activeSelf());
    EXPECT_TRUE(copy->activeInHierarchy());
    Transform* t = copy->transform();
    EXPECT_LT(glm::distance(t->position(), Vec3(1, 2, 3)), 1e-5f);
    EXPECT_EQ(t->localScale(), templateScale);
    EXPECT_NEAR(t->eulerAngles().y, 30.f, 1e-3f);

    // Top of the first hop: grown to 1.5 (not 1.5 times the template) and half a unit up.
    StepSeconds(0.4f);
    EXPECT_NEAR(t->localScale().x, 1.5f, 0.03f);
    EXPECT_NEAR(t->position().y, 2.5f, 0.01f);
    // After the second hop both tweens have come back to where they started.
    StepSeconds(0.5f);
    EXPECT_LT(glm::distance(t->localScale(), templateScale), 1e-4f);
    EXPECT_LT(glm::distance(t->position(), Vec3(1, 2, 3)), 1e-4f);
}

TEST_F(LevelDisplayTest, WithoutADisplayModelThePaintedCopyStillMakesWay) {
    auto* painted = GameObject::Create("Painted")->AddComponent<Levels>();
    Transform* spot = GameObject::Create("Spot")->transform();
    EXPECT_EQ(painted->Generate3DShoes(spot), nullptr);
    EXPECT_FALSE(painted->gameObject()->activeSelf());
}

} // namespace
} // namespace smtest
