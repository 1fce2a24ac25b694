// The showroom's camera shows the whole grid between the title band and the bottom band on
// every aspect, and fills the screen's width or that height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "scenes/ShowroomFraming.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

using ShowroomFramingTest = TestWorld;

// Screens run from a 3:4 tablet to a 9:21 phone and a landscape one. At 540x960, filling the width
// gives 540 / 7.8 = 69 pixels a unit and a grid 1121 pixels tall, so the height has to decide
// there.
TEST_F(ShowroomFramingTest, TheGridFitsBetweenTheBandsOnEveryAspect) {
    const struct {
        int width, height;
    } screens[] = {{1536, 2048}, {540, 960}, {1080, 2400}, {1080, 2520}, {1920, 1080}};
    for (const auto& s : screens) {
        world().input().SetScreenSize(s.width, s.height);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // From z 20, turned by 180 degrees, the camera looks back towards the grid and sees world
        // x mirrored, so the corner with the smaller x lands on the right. The min and max below
        // sort that out.
        go->transform()->SetPosition({0, 0, 20});
        go->transform()->SetEulerAngles({0, 180, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        auto* framing = go->AddComponent<content::ShowroomFraming>();
        framing->gridSize = {7.8f, 16.2f};
        framing->gridCenter = {0.5f, -0.3f, 0};
        // Without a margin one of the two directions must be filled to the pixel, which the last
        // expectation relies on.
        framing->margin = 0;
        Step();

        const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
        const Vec3 a = cam->WorldToScreenPoint(framing->gridCenter - Vec3(3.9f, 8.1f, 0));
        const Vec3 b = cam->WorldToScreenPoint(framing->gridCenter + Vec3(3.9f, 8.1f, 0));
        const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
        const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
        const float floor = framing->bottomShare * h, ceiling = (1 - framing->titleShare) * h;
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_GE(left, -0.5f);
        EXPECT_LE(right, w + 0.5f);
        EXPECT_GE(bottom, floor - 0.5f);
        EXPECT_LE(top, ceiling + 0.5f);
        const bool fillsWidth = right - left > w - 1, fillsHeight = top - bottom > ceiling - floor - 1;
        EXPECT_TRUE(fillsWidth || fillsHeight);
        // Destroyed at once, so the next screen size does not find a second object tagged
        // MainCamera.
        DestroyImmediate(go);
    }
}

} // namespace
} // namespace smtest
