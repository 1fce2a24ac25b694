// Every part's path, run with the game's painting toolkit as in play (the part's paintable on,
// the others off, the hit source's line along the path's normal at the brush, the brush moving
// at the game's speed frame by frame), covers its part: at least 97 % of the part's texels are
// painted and less than 1 % of that amount lands anywhere else.
#include <gtest/gtest.h>

#include <vector>

#include "ContentFixture.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/PaintSetup.h"
#include "content/shoes/ShoeStage.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/HitBetween.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/paint/TexturePainter.h"
#include "platform/path/BezierPath.h"
#include "support/TestWorld.h"

using namespace engine;
using content::ShoeKind;

namespace {

class PathCoverage : public smtest::TestWorld, public ::testing::WithParamInterface<ShoeKind> {};

// Texels of a part: what filling its UV triangles with the painter's seam margin reaches.
std::vector<bool> PartTexels(const content::ShoePart& part, int size) {
    Texture2D scratch(size, size);
    scratch.Fill({0, 0, 0, 0});
    content::FillPart(scratch, part, {255, 255, 255, 255});
    std::vector<bool> in(scratch.Pixels().size());
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = scratch.Pixels()[i].a != 0;
    return in;
}

TEST_P(PathCoverage, EveryPathCoversItsPartAndStaysOnIt) {
    const auto& shoe = smtest::Shoe(GetParam());
    SCOPED_TRACE(shoe.name);
    auto objects = content::BuildShoeObjects(nullptr, shoe, {}, true);
    objects.root->transform()->SetPosition(content::kShoeStagePosition);
    objects.root->transform()->SetEulerAngles({0, content::kShoeStageYawDegrees, 0});
    const int size = objects.paintTexture->width();

    GameObject* brush = GameObject::Create("Brush");
    GameObject* a = GameObject::Create("PointA");
    GameObject* b = GameObject::Create("PointB");
    auto* hit = brush->AddComponent<HitBetween>();
    hit->pointA = a->transform();
    hit->pointB = b->transform();
    auto* sphere = brush->AddComponent<PaintSphere>();
    sphere->SetRadius(content::kBrushRadius);

    for (std::size_t p = 0; p < shoe.parts.size(); ++p) {
        SCOPED_TRACE(shoe.parts[p].name);
        const std::vector<bool> inPart = PartTexels(shoe.parts[p], size);
        const std::vector<Color32> before = objects.paintTexture->Pixels();
        for (std::size_t q = 0; q < objects.paintables.size(); ++q)
            objects.paintables[q]->SetEnabled(q == p);

        const BezierPath& path = *objects.paths[p];
        hit->ResetConnector();
        hit->ClearHitCache();
        const float step = content::kBrushSpeed / 60.f;
        for (float d = step; d < path.length() + step; d += step) {
            const Vec3 at = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
            const Vec3 n = path.GetNormalAtDistance(d, EndOfPathInstruction::Stop);
            a->transform()->SetPosition(at + n * content::kBrushReach);
            b->transform()->SetPosition(at - n * content::kBrushReach);
            hit->HitNow();
        }

        std::int64_t partTexels = 0, painted = 0, outside = 0;
        const auto& after = objects.paintTexture->Pixels();
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool changed = !(after[i] == before[i]);
            if (inPart[i]) {
                ++partTexels;
                painted += after[i].a < 128;
            } else {
                outside += changed;
            }
        }
        ASSERT_GT(partTexels, 0);
        EXPECT_GE(static_cast<double>(painted) / static_cast<double>(partTexels), 0.97);
        EXPECT_LT(static_cast<double>(outside) / static_cast<double>(partTexels), 0.01);
    }
    // The whole shoe painted: the counters read (almost) no alpha left and colour everywhere.
    const Vec4 r = objects.counter->RecountRatios();
    EXPECT_LT(r.w, 0.03f * objects.counter->RecountRatios().x + 0.003f);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PathCoverage, ::testing::ValuesIn(content::ShoeKinds()),
                         [](const ::testing::TestParamInfo<ShoeKind>& info) {
                             return std::string(content::ShoeKindName(info.param));
                         });

} // namespace
