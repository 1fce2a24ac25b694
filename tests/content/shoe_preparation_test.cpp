// Shoes made ahead of their level: a shoe prepared on a worker thread is the shoe the main thread
// would have made, with the hierarchies of its ray and paint tests and its unpainted mask made
// too, so the level copy that uses it makes nothing; a picture that can wait for its shoe is not
// drawn before the shoe is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "ContentFixture.h"
#include "content/assembly/ContentPictures.h"
#include "content/assembly/LazyPictures.h"
#include "content/shoes/PaintSetup.h"
#include "platform/paint/PaintTypes.h"
#include "platform/paint/TexelMap.h"
#include "support/TestWorld.h"

using namespace engine;
using content::ShoeKind;

namespace {

class ShoePreparationTest : public smtest::TestWorld {};

void WaitUntilReady(ShoeKind kind) {
    for (int i = 0; i < 6000 && !content::ShoeReady(kind); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST_F(ShoePreparationTest, APreparedShoeIsTheOneTheMainThreadMakesWithItsHierarchiesAndMask) {
    const ShoeKind kind = ShoeKind::ZiggiZag;
    content::PrepareShoe(kind);
    content::PrepareShoe(kind); // asked twice, made once
    WaitUntilReady(kind);
    ASSERT_TRUE(content::ShoeReady(kind));
    const content::GeneratedShoe& prepared = content::ShoeOf(kind);
    EXPECT_EQ(&prepared, &content::ShoeOf(kind));

    const content::GeneratedShoe& made = smtest::Shoe(kind);
    ASSERT_EQ(prepared.parts.size(), made.parts.size());
    for (std::size_t i = 0; i < made.parts.size(); ++i) {
        const Mesh& a = *prepared.parts[i].mesh;
        const Mesh& b = *made.parts[i].mesh;
        EXPECT_EQ(a.positions, b.positions) << made.parts[i].name;
        EXPECT_EQ(a.uvs, b.uvs) << made.parts[i].name;
        EXPECT_EQ(a.AllIndices(), b.AllIndices()) << made.parts[i].name;
        EXPECT_EQ(prepared.parts[i].path.points, made.parts[i].path.points) << made.parts[i].name;
        EXPECT_TRUE(a.bvhCache) << made.parts[i].name << ": its paint tests' hierarchy is made";
    }
    for (const MeshPtr& m : prepared.colliderMeshes)
        EXPECT_TRUE(m->bvhCache) << m->name << ": the ray tests' hierarchy is made";
    ASSERT_TRUE(prepared.maskTemplate);
    EXPECT_EQ(prepared.maskTemplateSize, content::kPaintTextureSize);
    made.maskTemplate.reset(); // filled anew below
    EXPECT_EQ(content::MakePaintTexture(prepared)->Pixels(), content::MakePaintTexture(made)->Pixels());
}

// A shoe asked for before anything prepared it (the first level's, at start-up) is made whole for
// the frame that waits, without its trees; the following frames' steps give it its hierarchies
// and texel maps, so that the first touch of the shoe builds none.
TEST_F(ShoePreparationTest, AShoeMadeAtOnceGetsItsHierarchiesAndMapsOnTheNextSteps) {
    const ShoeKind kind = ShoeKind::Tiger;
    content::ReleaseShoe(kind);
    const content::GeneratedShoe& shoe = content::ShoeOf(kind);
    for (const MeshPtr& m : shoe.colliderMeshes)
        EXPECT_FALSE(m->bvhCache) << m->name;
    content::AdvancePreparedShoes(0); // one step
    content::AdvancePreparedShoes(1e9);
    for (const MeshPtr& m : shoe.colliderMeshes)
        EXPECT_TRUE(m->bvhCache) << m->name << ": the ray tests' hierarchy is made";
    for (const content::ShoePart& part : shoe.parts)
        EXPECT_FALSE(part.mesh->texelMapCache.empty()) << part.name << ": the painter's map is made";
    EXPECT_EQ(&content::ShoeOf(kind), &shoe);
    content::ReleaseShoe(kind);
}

// At the game's end the workers stop at their next step instead of finishing shoes nobody will
// see: what they had made is let go half made, and the store still works after it.
TEST_F(ShoePreparationTest, StoppedWorkersLetGoOfTheirShoesHalfMade) {
    const ShoeKind kinds[] = {ShoeKind::Murica, ShoeKind::SnailBack, ShoeKind::WalkerShoes};
    for (ShoeKind k : kinds) {
        content::ReleaseShoe(k);
        content::PrepareShoe(k);
    }
    // A shoe is many steps (the generation's stages, each part's trees): none is whole yet.
    EXPECT_EQ(content::StopPreparingShoes(), std::size(kinds));
    for (ShoeKind k : kinds)
        EXPECT_FALSE(content::ShoeReady(k));
    EXPECT_EQ(content::StopPreparingShoes(), 0u);
    // Asked for again, the shoe is made whole, the same as ever.
    const content::GeneratedShoe& again = content::ShoeOf(kinds[0]);
    const content::GeneratedShoe& made = smtest::Shoe(kinds[0]);
    ASSERT_EQ(again.parts.size(), made.parts.size());
    for (std::size_t i = 0; i < made.parts.size(); ++i)
        EXPECT_EQ(again.parts[i].mesh->positions, made.parts[i].mesh->positions) << made.parts[i].name;
    for (ShoeKind k : kinds)
        content::ReleaseShoe(k);
}

// The browser's one thread makes a shoe a step at a time: each step is a slice of the work (of a
// stage of the generation, a hierarchy, a map, the mask), and the steps together make the same
// shoe.
// A shoe wanted before its steps are done is moved where it is kept once generated, and the steps
// go on over it there: the same shoe again, wherever the steps stood.
TEST_F(ShoePreparationTest, AShoeMadeInStepsIsTheShoeMadeAtOnce) {
    const ShoeKind kind = ShoeKind::HoopClassic;
    const content::GeneratedShoe& made = smtest::Shoe(kind);
    int total = 0; // steps of the whole shoe, counted on the first pass
    for (int pass = 0; pass < 5; ++pass) {
        // Taken at the end; moved before the first step, in the generation, halfway (among the
        // hierarchies and maps) and at the mask.
        const int moveAfter = pass == 0   ? -1
                              : pass == 1 ? 0
                              : pass == 2 ? 40
                              : pass == 3 ? total / 2
                                          : total - 2;
        SCOPED_TRACE(moveAfter < 0 ? "taken at the end"
                                   : "moved after " + std::to_string(moveAfter) + " steps");
        content::ShoeSteps steps(kind);
        EXPECT_FALSE(steps.done());
        content::GeneratedShoe kept;
        if (moveAfter == 0) steps.MoveShoeTo(kept);
        int count = 0;
        while (!steps.Step()) {
            if (++count == moveAfter) steps.MoveShoeTo(kept);
        }
        ++count;
        if (pass == 0) total = count;
        EXPECT_TRUE(steps.Step()) << "a finished shoe has no step left";
        const content::GeneratedShoe shoe = moveAfter < 0 ? steps.Take() : std::move(kept);
        EXPECT_GT(count, static_cast<int>(made.parts.size())) << "the shoe is made over many steps";
        ASSERT_EQ(shoe.parts.size(), made.parts.size());
        for (std::size_t i = 0; i < made.parts.size(); ++i) {
            const content::ShoePart &a = shoe.parts[i], &b = made.parts[i];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.mesh->positions, b.mesh->positions) << b.name;
            EXPECT_EQ(a.mesh->uvs, b.mesh->uvs) << b.name;
            EXPECT_EQ(a.mesh->AllIndices(), b.mesh->AllIndices()) << b.name;
            EXPECT_EQ(a.path.points, b.path.points) << b.name;
            EXPECT_EQ(a.islands.size(), b.islands.size()) << b.name;
            ASSERT_TRUE(a.mesh->bvhCache) << b.name;
            EXPECT_TRUE(*a.mesh->bvhCache == *GetBvh(*b.mesh)) << b.name << ": the same hierarchy";
            ASSERT_EQ(a.mesh->texelMapCache.size(), 1u) << b.name;
            EXPECT_TRUE(*a.mesh->texelMapCache[0] == *GetTexelMap(*b.mesh, content::kPaintTextureSize,
                                                                  content::kPaintTextureSize,
                                                                  content::kPaintSeamMargin))
                << b.name << ": the same texel map";
        }
        ASSERT_EQ(shoe.fixed.size(), made.fixed.size());
        for (std::size_t i = 0; i < made.fixed.size(); ++i) {
            EXPECT_EQ(shoe.fixed[i].mesh->positions, made.fixed[i].mesh->positions) << made.fixed[i].name;
            ASSERT_TRUE(shoe.fixed[i].mesh->bvhCache) << made.fixed[i].name;
            EXPECT_TRUE(*shoe.fixed[i].mesh->bvhCache == *GetBvh(*made.fixed[i].mesh)) << made.fixed[i].name;
        }
        EXPECT_EQ(shoe.bounds.min, made.bounds.min);
        EXPECT_EQ(shoe.bounds.max, made.bounds.max);
        ASSERT_TRUE(shoe.maskTemplate);
        Texture2D filled(content::kPaintTextureSize, content::kPaintTextureSize);
        filled.Fill({0, 0, 0, 0});
        for (const auto& part : made.parts)
            content::FillPart(filled, part, Color32::From(kMaskUnpaintedColor));
        EXPECT_EQ(content::MakePaintTexture(shoe)->Pixels(), filled.Pixels())
            << "the mask is what painting reaches";
    }
}

TEST_F(ShoePreparationTest, APictureThatCanWaitIsDrawnOnlyOnceItIsReady) {
    bool ready = false;
    int drawn = 0;
    auto picture = content::MakeLazyPicture(
        4,
        [&drawn] {
            ++drawn;
            return Sprite::Create(content::ClearTexture(4));
        },
        [&ready] { return ready; });
    auto& pictures = world().Service<content::PicturesToDraw>();
    pictures.Want(picture, false);
    Step(3);
    EXPECT_EQ(drawn, 0);
    ready = true;
    Step(1);
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(picture->drawn);
}

// Pictures that wait do not hold up one behind them that is ready, and only the first few
// waiting ones are asked (asking may start making a shoe).
TEST_F(ShoePreparationTest, AReadyPictureGoesBeforeTheWaitingOnesAndFewAreAsked) {
    constexpr int n = content::PicturesToDraw::kAskedAtOnce + 2;
    std::vector<int> asked(n, 0), drawn(n, 0);
    std::vector<bool> ready(n, false);
    auto& pictures = world().Service<content::PicturesToDraw>();
    std::vector<content::LazyPicturePtr> kept;
    for (int i = 0; i < n; ++i) {
        kept.push_back(content::MakeLazyPicture(
            4,
            [&drawn, i] {
                ++drawn[i];
                return Sprite::Create(content::ClearTexture(4));
            },
            [&asked, &ready, i] {
                ++asked[i];
                return static_cast<bool>(ready[i]);
            }));
        pictures.Want(kept.back(), false);
    }
    ready[content::PicturesToDraw::kAskedAtOnce - 1] = true; // among those asked
    Step(1);
    EXPECT_EQ(drawn[content::PicturesToDraw::kAskedAtOnce - 1], 1);
    Step(1);
    for (int i = 0; i < n; ++i)
        if (i != content::PicturesToDraw::kAskedAtOnce - 1) {
            EXPECT_EQ(drawn[i], 0) << i;
        }
    EXPECT_EQ(asked[n - 1], 0) << "behind the first waiting ones, not asked yet";
    ready[n - 1] = true;
    for (int i = 0; i < n - 1; ++i)
        ready[i] = true;
    Step(n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(drawn[i], 1) << i;
}

// A shoe let go is no longer held; what still shows it keeps its meshes, and the next ShoeOf (or
// PrepareShoe, on a worker) makes the same shoe again, with its hierarchies, maps and mask.
TEST_F(ShoePreparationTest, AReleasedShoeIsMadeAgainTheSameWhenAskedFor) {
    const content::GeneratedShoe& made = smtest::Shoe(ShoeKind::ZiggiZag);
    const auto held = [](ShoeKind k) {
        const std::vector<ShoeKind> h = content::HeldShoes();
        return std::find(h.begin(), h.end(), k) != h.end();
    };
    for (const bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "prepared on a worker" : "asked for on the main thread");
        const ShoeKind kind = ShoeKind::ZiggiZag;
        content::ShoeOf(kind);
        content::TakeAskedShoes();
        const MeshPtr shown = content::ShoeOf(kind).parts[0].mesh; // as a live copy holds it
        EXPECT_EQ(content::TakeAskedShoes(), std::set<ShoeKind>{kind});
        EXPECT_TRUE(content::TakeAskedShoes().empty()) << "taken once";
        ASSERT_TRUE(held(kind));

        content::ReleaseShoe(kind);
        EXPECT_FALSE(held(kind));
        EXPECT_FALSE(content::ShoeReady(kind));
        EXPECT_EQ(shown->positions, made.parts[0].mesh->positions) << "what shows the shoe keeps its meshes";
        if (onWorker) {
            content::PrepareShoe(kind);
            WaitUntilReady(kind);
            ASSERT_TRUE(content::ShoeReady(kind));
        }
        const content::GeneratedShoe& again = content::ShoeOf(kind);
        ASSERT_EQ(again.parts.size(), made.parts.size());
        for (std::size_t i = 0; i < made.parts.size(); ++i) {
            const Mesh& a = *again.parts[i].mesh;
            EXPECT_EQ(a.positions, made.parts[i].mesh->positions) << made.parts[i].name;
            EXPECT_EQ(a.uvs, made.parts[i].mesh->uvs) << made.parts[i].name;
            EXPECT_EQ(a.AllIndices(), made.parts[i].mesh->AllIndices()) << made.parts[i].name;
            EXPECT_EQ(again.parts[i].path.points, made.parts[i].path.points) << made.parts[i].name;
        }
        EXPECT_NE(again.parts[0].mesh, shown) << "made anew, not the copy still shown";
        if (onWorker) {
            EXPECT_TRUE(again.parts[0].mesh->bvhCache);
            ASSERT_TRUE(again.maskTemplate);
            made.maskTemplate.reset(); // filled anew below
            EXPECT_EQ(content::MakePaintTexture(again)->Pixels(), content::MakePaintTexture(made)->Pixels());
        }
    }
}

} // namespace
