// Shoes made ahead of their level: a shoe prepared on a worker thread is the shoe the main thread
// would have made, with the hierarchies of its ray and paint tests and its unpainted mask made
// too, so the level copy that uses it makes nothing; a picture that can wait for its shoe is not
// drawn before the shoe is ready.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ContentFixture.h"
#include "content/assembly/ContentPictures.h"
#include "content/assembly/LazyPictures.h"
#include "content/shoes/PaintSetup.h"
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
    EXPECT_TRUE(prepared.collider->bvhCache) << "the ray tests' hierarchy is made";
    ASSERT_TRUE(prepared.maskTemplate);
    EXPECT_EQ(prepared.maskTemplateSize, content::kPaintTextureSize);
    EXPECT_EQ(*prepared.maskTemplate, content::MakePaintTexture(made)->Pixels());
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

} // namespace
