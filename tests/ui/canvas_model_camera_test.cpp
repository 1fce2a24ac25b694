// The overlay camera of models shown on a canvas: lined up with the canvas on the whole screen,
// or only inside a clip element, where a model still lands on the pixel the UI gives it.
#include "platform/render/Camera.h"
#include "platform/ui/CanvasModelCamera.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

TEST_F(UiTest, AModelCameraClippedToAnElementDrawsOnlyThereAndStaysLinedUp) {
    RectTransform* view = Element("View", {540, 600}, {600, 400});
    GameObject* go = GameObject::Create("ModelCamera");
    auto* cam = go->AddComponent<Camera>();
    auto* align = go->AddComponent<CanvasModelCamera>();
    Step();
    align->SetCanvas(canvas);
    // A point of the canvas (its world space is screen pixels) lands on its own pixel; clipped,
    // the camera draws only where the element is: screen pixels 120..420 by 200..400.
    const Vec3 inside(300, 350, 0);
    for (bool clipped : {true, false}) {
        SCOPED_TRACE(clipped ? "clipped" : "whole screen");
        align->SetClipRect(clipped ? view : nullptr);
        const Vec3 screen = cam->WorldToScreenPoint(inside);
        EXPECT_NEAR(screen.x, inside.x, 0.01f);
        EXPECT_NEAR(screen.y, inside.y, 0.01f);
        const Rect r = cam->pixelRect();
        EXPECT_NEAR(r.x, clipped ? 120 : 0, 0.01f);
        EXPECT_NEAR(r.y, clipped ? 200 : 0, 0.01f);
        EXPECT_NEAR(r.width, clipped ? 300 : 540, 0.01f);
        EXPECT_NEAR(r.height, clipped ? 200 : 960, 0.01f);
    }
}

} // namespace
} // namespace smtest
