// Each root canvas is an overlay drawer that hands its batch to the world's render device: the
// toolkit itself has no GL, and a world without a device (logic tests) draws nothing.
#include <gtest/gtest.h>

#include "platform/render/RenderHooks.h"
#include "support/RecordingRenderDevice.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

class CanvasDrawingTest : public UiTest {
protected:
    // What the renderer does in its frame for the overlay drawers.
    void DrawOverlays(ScreenTarget target) {
        for (OverlayDrawer* d : world().Service<RenderHooks>().Drawers())
            d->Draw(target);
    }
};

TEST_F(CanvasDrawingTest, ARootCanvasDrawsItsBatchThroughTheDevice) {
    Element("panel", {540, 960}, {400, 300})->gameObject()->AddComponent<Image>();
    // A nested canvas draws with its root, not on its own.
    RectTransform* inner = Element("inner", {200, 200}, {100, 100});
    inner->gameObject()->AddComponent<Canvas>();
    Element("dot", {0, 0}, {50, 50}, inner)->gameObject()->AddComponent<Image>();
    Step();

    DrawOverlays({540, 960}); // no device yet: nothing to draw into, and nothing breaks

    auto& device = RecordingRenderDevice::Install(world());
    DrawOverlays({540, 960});
    ASSERT_EQ(device.uiDraws.size(), 1u);
    EXPECT_GE(device.uiDraws[0].commands, 1u);
    EXPECT_EQ(device.uiDraws[0].vertices, 8u); // two images, four corners each
    EXPECT_EQ(device.uiDraws[0].target.width, 540);
    EXPECT_EQ(device.uiDraws[0].target.height, 960);
}

} // namespace
} // namespace smtest
