// The widgets scene drawn for real through an off-screen GL context: it renders without GL
// errors or shader failures, the canvas batches into a handful of draw calls, and the picture
// shows the UI (and the shoe over its panel). SM_UI_SCREENSHOT=path keeps the PNG.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>

#include "content/tables/UiPalettes.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/Canvas.h"
#include "samples/WidgetsScene.h"
#include "support/GlTestContext.h"
#include "support/MachineSkip.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

constexpr int kW = 540, kH = 960;

// Declared before the world (the fixture's base) so the renderer goes while GL is current.
struct GlFirst {
    GlTestContext gl{kW, kH};
};

class WidgetsRenderTest : public GlFirst, public TestWorld {};

TEST_F(WidgetsRenderTest, TheWidgetsSceneRendersHeadless) {
    if (!gl.ok()) SM_SKIP_UNLESS_CI("no off-screen GL context: " << gl.error());
    ASSERT_TRUE(LoadUiFonts());
    gl.context().BindFramebuffer();
    InstallRenderer(world());
    world().input().SetScreenSize(kW, kH);
    world().BeginBatch();
    BuildWidgetsScene();
    world().EndBatch();
    Step(8);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(LogLinesWith("shader").empty());

    Canvas* canvas = world().FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->batch().vertices.size(), 1000u);
    EXPECT_LE(canvas->lastDrawCalls(), 12u);
    std::printf("widgets scene: %zu vertices, %zu draw calls\n", canvas->batch().vertices.size(),
                canvas->lastDrawCalls());

    const std::string shot = std::getenv("SM_UI_SCREENSHOT") ? std::getenv("SM_UI_SCREENSHOT")
                                                             : (dataDir() / "widgets.png").string();
    EXPECT_TRUE(gl.WritePng(shot));
    // The scene starts in the first palette: its pink background above the title, a panel card
    // in its card colour.
    const Color32 sky = gl.PixelAt(20, kH - 20);
    EXPECT_GT(sky.b, sky.g);
    const Color32 card = gl.PixelAt(kW / 2, kH - 115);
    const Color32 cardColor = Color32::From(content::UiPalettes().front().BG_002);
    EXPECT_NEAR(card.r, cardColor.r, 3);
    EXPECT_NEAR(card.g, cardColor.g, 3);
    EXPECT_NEAR(card.b, cardColor.b, 3);
}

} // namespace
} // namespace smtest
