// A level copy's scene objects and paint set-up: the mask starts unpainted on every part's
// texels and clear elsewhere, the counters read that, every part carries its paintable (off
// until the game picks the part), its path and a Lit material masked by the copy's own
// texture; a display model has colours and no paint components.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/assembly/ShoeObjects.h"
#include "content/shoes/PaintSetup.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

using namespace engine;
using content::ShoeKind;

namespace {

class ShoeObjectsTest : public smtest::TestWorld {};

TEST_F(ShoeObjectsTest, TheMaskStartsUnpaintedOnThePartsAndClearElsewhere) {
    const auto& shoe = smtest::Shoe(ShoeKind::BlueAce);
    auto mask = content::MakePaintTexture(shoe);
    ASSERT_EQ(mask->width(), content::kPaintTextureSize);
    std::size_t parts = 0, other = 0;
    for (const Color32& p : mask->Pixels()) {
        if (p == Color32{0, 0, 0, 255})
            ++parts;
        else if (p == Color32{0, 0, 0, 0})
            ++other;
    }
    EXPECT_EQ(parts + other, mask->Pixels().size()) << "only the two mask values";
    const double share = static_cast<double>(parts) / static_cast<double>(mask->Pixels().size());
    EXPECT_GT(share, 0.3) << "the atlas is used well";
    EXPECT_LT(share, 0.95);
    // A second copy is the same picture in a texture of its own.
    auto again = content::MakePaintTexture(shoe);
    EXPECT_NE(again.get(), mask.get());
    EXPECT_EQ(again->Pixels(), mask->Pixels());
}

TEST_F(ShoeObjectsTest, ALevelCopyCarriesItsPaintSetUp) {
    const auto& shoe = smtest::Shoe(ShoeKind::HoopClassic);
    const std::vector<Color> colors(shoe.parts.size(), Color{1, 0, 0, 1});
    auto copy = content::BuildShoeObjects(nullptr, shoe, colors, true, "Level_HoopClassic1");
    ASSERT_EQ(copy.parts.size(), shoe.parts.size());
    ASSERT_EQ(copy.paintables.size(), shoe.parts.size());
    ASSERT_EQ(copy.paths.size(), shoe.parts.size());
    EXPECT_EQ(copy.root->name(), "Level_HoopClassic1");
    EXPECT_EQ(copy.root->tag(), content::kShoeColliderTag);
    ASSERT_TRUE(copy.root->GetComponent<MeshCollider>());
    EXPECT_EQ(copy.root->GetComponent<MeshCollider>()->sharedMeshes, shoe.colliderMeshes);
    ASSERT_EQ(shoe.colliderMeshes.size(), shoe.parts.size() + shoe.fixed.size());
    EXPECT_EQ(shoe.colliderMeshes.front(), shoe.parts.front().mesh) << "a part's own mesh, not a copy";
    for (std::size_t i = 0; i < shoe.parts.size(); ++i) {
        SCOPED_TRACE(shoe.parts[i].name);
        EXPECT_FALSE(copy.paintables[i]->enabled()) << "the game enables the part it paints";
        EXPECT_EQ(copy.paintables[i]->paintTexture(), copy.paintTexture);
        EXPECT_TRUE(copy.paintables[i]->hasPaintOverride());
        EXPECT_EQ(copy.paintables[i]->overrideColor(), kMaskPaintedColor);
        EXPECT_NEAR(copy.paths[i]->length(), shoe.parts[i].path.length, 0.02f * shoe.parts[i].path.length);
        const auto m = copy.renderers[i]->sharedMaterial();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->shader(), ShaderKind::Lit);
        EXPECT_EQ(m->color(), colors[i]);
        EXPECT_EQ(m->maskTexture(), copy.paintTexture);
    }
    // Counters see the unpainted shoe: no colour yet, alpha on the parts' share.
    ASSERT_TRUE(copy.counter);
    const Vec4 r = copy.counter->ratios();
    EXPECT_EQ(r.x, 0.f);
    EXPECT_GT(r.w, 0.3f);
    // Two copies never share paint.
    auto other = content::BuildShoeObjects(nullptr, shoe, colors, true);
    EXPECT_NE(other.paintTexture, copy.paintTexture);
}

TEST_F(ShoeObjectsTest, ADisplayModelShowsItsColoursWithoutPaintComponents) {
    const auto& shoe = smtest::Shoe(ShoeKind::WhiteShoes);
    const std::vector<Color> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    auto model = content::BuildShoeObjects(nullptr, shoe, colors, false);
    EXPECT_TRUE(model.paintables.empty());
    EXPECT_TRUE(model.paths.empty());
    EXPECT_FALSE(model.counter);
    EXPECT_FALSE(model.paintTexture);
    ASSERT_EQ(model.renderers.size(), 3u);
    EXPECT_EQ(model.renderers[0]->sharedMaterial()->color(), colors[0]);
    EXPECT_EQ(model.renderers[2]->sharedMaterial()->color(), Color::White()) << "missing colours are white";
    EXPECT_FALSE(model.renderers[1]->sharedMaterial()->maskTexture());
    EXPECT_FALSE(model.root->GetComponentInChildren<PaintableMesh>());
}

} // namespace
