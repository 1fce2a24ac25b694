// The frame graph: a bar pair for each kept frame, newest at the right, over-budget frames
// marked, the budget line; rebuilt only when a frame was recorded.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/FrameGraph.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

// Drives a 1200 by 300 graph from a FrameTimes the fixture owns and reads the result back as mesh
// quads. Tests record frames into times, then either mark the graph dirty by hand and inspect
// Geometry(), or step the world and count canvas batch builds to see whether the feed asked for a
// rebuild. The quads are found by position: for each frame, oldest first, the wall bar and then
// the CPU bar, with the budget line last.
class FrameGraphTest : public UiTest {
protected:
    FrameGraphTest() {
        RectTransform* rt = Element("graph", {540, 960}, {1200, 300});
        graph = rt->gameObject()->AddComponent<FrameGraph>();
        graph->SetSource(&times);
        feed = rt->gameObject()->AddComponent<FrameGraphFeed>();
    }
    // The quad of the vertices from first on: its bottom, top, left and right.
    struct Quad {
        float bottom, top, left, right;
        Color32 color;
    };
    // Quads share no vertices, so quad n owns vertices 4n to 4n + 3. Taking the extremes makes the
    // corner order irrelevant; the first vertex's colour stands for the whole quad.
    static Quad QuadAt(const UiMeshBuilder& m, std::size_t quad) {
        Quad q{1e9f, -1e9f, 1e9f, -1e9f, m.vertices[quad * 4].color};
        for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
            q.bottom = std::min(q.bottom, m.vertices[i].y);
            q.top = std::max(q.top, m.vertices[i].y);
            q.left = std::min(q.left, m.vertices[i].x);
            q.right = std::max(q.right, m.vertices[i].x);
        }
        return q;
    }

    FrameTimes times;
    FrameGraph* graph = nullptr;
    FrameGraphFeed* feed = nullptr;
};

TEST_F(FrameGraphTest, BarsFollowTheFramesAndMarkThoseOverTheBudget) {
    struct Case {
        std::uint32_t cpu, wall;
        float wallShare, cpuShare; // of the graph's height
        bool over;
    };
    // Full height is 33333 microseconds, so a wall time of 5000 gives 5000 / 33333 * 300 = 45
    // units. The second case is over on wall time alone: its 9000 of CPU is well inside the
    // budget.
    const Case cases[] = {
        {4000, 5000, 5000.f / 33333, 4000.f / 33333, false},
        {9000, 20000, 20000.f / 33333, 9000.f / 33333, true}, // waited past the budget
        {17000, 17500, 17500.f / 33333, 17000.f / 33333, true},
        {90000, 100000, 1.f, 1.f, true}, // clamped to the top
    };
    for (const Case& c : cases)
        times.Record({c.cpu, c.wall});
    graph->SetVerticesDirty();
    const UiMeshBuilder& m = graph->Geometry();
    // Four frames give 4 * 2 + 1 = 9 quads, 36 vertices. This has to stop the test on failure, as
    // QuadAt indexes without a bounds check.
    ASSERT_EQ(m.vertices.size(), (std::size(cases) * 2 + 1) * 4);
    // The mesh is centred on the rect's origin, so it runs from -150 to 150 in y and from -600 to
    // 600 in x.
    const float bottom = -150, height = 300;
    float lastRight = -1e9f;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Quad wall = QuadAt(m, i * 2), cpu = QuadAt(m, i * 2 + 1);
        EXPECT_FLOAT_EQ(wall.bottom, bottom);
        EXPECT_NEAR(wall.top - bottom, cases[i].wallShare * height, 0.01f);
        EXPECT_NEAR(cpu.top - bottom, cases[i].cpuShare * height, 0.01f);
        EXPECT_EQ(wall.color == graph->overColor, cases[i].over);
        EXPECT_EQ(cpu.color, graph->cpuColor);
        EXPECT_GT(wall.left, lastRight - 1e-3f) << "older frames to the left";
        lastRight = wall.right;
    }
    // A frame's slot is 1200 / kFrames wide, and its wall bar stops a tenth of a slot short of the
    // slot's right end.
    EXPECT_NEAR(lastRight, 600.f - 1200.f / FrameTimes::kFrames * 0.1f, 0.01f)
        << "the newest at the right edge";
    const Quad line = QuadAt(m, std::size(cases) * 2);
    EXPECT_NEAR((line.top + line.bottom) * 0.5f - bottom, height * 16667.f / 33333, 0.01f);
    EXPECT_FLOAT_EQ(line.right - line.left, 1200.f);
}

TEST_F(FrameGraphTest, KeepsTheLastFramesOnlyAndNamesTheWorst) {
    // The last frame recorded, i = kFrames + 29, has both the longest CPU and the longest wall
    // time of those kept.
    for (std::uint32_t i = 0; i < FrameTimes::kFrames + 30; ++i)
        times.Record({i < 30 ? 50000u : 1000u + i, 2000u + i}); // the slow ones are pushed out
    graph->SetVerticesDirty();
    EXPECT_EQ(graph->Geometry().vertices.size(), (FrameTimes::kFrames * 2 + 1) * 4);
    const FrameTimes::Frame worst = graph->Worst();
    EXPECT_EQ(worst.cpuMicros, 1000u + FrameTimes::kFrames + 29);
    EXPECT_EQ(worst.wallMicros, 2000u + FrameTimes::kFrames + 29);
}

TEST_F(FrameGraphTest, TheCanvasRebuildsOnlyOnFramesThatRecordedOne) {
    auto* label = Element("worst", {540, 1300}, {600, 60})->gameObject()->AddComponent<Text>();
    feed->worstLabel = label;
    Step();
    canvas->BuildBatch();
    // Counted after a first step and build, so the initial build is not mistaken for a rebuild.
    const std::uint64_t builds = canvas->batchBuilds();
    for (int i = 0; i < 3; ++i) {
        Step();
        canvas->BuildBatch();
    }
    EXPECT_EQ(canvas->batchBuilds(), builds) << "nothing recorded, nothing rebuilt";
    times.Record({3000, 4000});
    Step();
    canvas->BuildBatch();
    // The second build finds nothing changed, so the graph and its label together cost one
    // rebuild.
    canvas->BuildBatch();
    EXPECT_EQ(canvas->batchBuilds(), builds + 1);
    EXPECT_EQ(label->text(), "worst 3.0 ms CPU, 4.0 ms wall");
    // Hidden, it costs nothing however many frames go by.
    graph->gameObject()->SetActive(false);
    Step();
    canvas->BuildBatch();
    // Hiding the graph may itself cause a build, so the count is taken again after it.
    const std::uint64_t hidden = canvas->batchBuilds();
    times.Record({3000, 4000});
    Step();
    canvas->BuildBatch();
    EXPECT_EQ(canvas->batchBuilds(), hidden);
}

} // namespace
} // namespace smtest
