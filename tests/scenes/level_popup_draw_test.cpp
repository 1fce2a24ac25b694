// What an open level popup costs the renderer with the game's own content: a page of nine tiles
// is nine pictures drawn once, not nine live shoes, so the whole frame (the stage's resting shoe
// behind the popup included) stays within a phone's budget.
#include "core/GameSceneFixture.h"
#include "menus/PopupShowLevel.h"
#include "platform/render/gl/Renderer.h"
#include "support/GlWorld.h"

namespace smtest {
namespace {

class PopupDrawCost : public GlWorldOf<540, 960, GameSceneTest> {};

TEST_F(PopupDrawCost, AnOpenPageOfNineTilesTakesAFewDrawCallsAndTheStagesTriangles) {
    world().input().SetScreenSize(540, 960);
    const GameSceneContent& game = DefaultGameContent();
    // Three owned categories fill the first page; one level of each painted.
    for (std::size_t i = 0; i < 3; ++i) {
        game.categories[i]->Unlock();
        game.categories[i]->levels[1]->Unlock();
    }
    world().renderFrames = false;
    Load(game.categories);
    gm().buttonShowLevel->Press();
    // Every tile filled and its picture drawn, the appear tweens ended.
    StepSeconds(2.f);
    world().renderFrames = true;
    Step();
    const auto* renderer = dynamic_cast<const engine::Renderer*>(engine::RenderDevice::Of(world()));
    ASSERT_NE(renderer, nullptr);
    const engine::RenderStats& stats = renderer->stats();
    EXPECT_LE(stats.drawCalls, 20);
    EXPECT_LE(stats.triangles, 30000);
    if (const char* path = std::getenv("SM_POPUP_SCREENSHOT")) gl_->WritePng(path);
    RecordProperty("drawCalls", stats.drawCalls);
    RecordProperty("triangles", stats.triangles);
    std::printf("open level popup: %d draw calls, %d triangles\n", stats.drawCalls, stats.triangles);
}

} // namespace
} // namespace smtest
