// The colour aid's marks: one shape per paint colour, an ink that reads on every face for every
// eye, and a place for each part's mark in the target picture that shows that part.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ContentFixture.h"
#include "content/assembly/ContentPictures.h"
#include "content/tables/Catalog.h"
#include "content/tables/ColourSymbols.h"
#include "content/tables/ColourVision.h"
#include "content/tables/PaintPalette.h"
#include "support/GlWorld.h"

using namespace engine;

namespace {

constexpr content::ColourVision kVisions[] = {
    content::ColourVision::Normal, content::ColourVision::Protanopia, content::ColourVision::Deuteranopia,
    content::ColourVision::Tritanopia};

TEST(ColourSymbols, EveryPaintColourHasAMarkOfItsOwn) {
    std::set<char32_t> marks;
    for (content::PaintColor c : content::ColorPanel()) {
        const char32_t mark = content::ColourSymbol(c);
        EXPECT_NE(mark, 0u) << content::PaintColorName(c);
        EXPECT_TRUE(marks.insert(mark).second) << content::PaintColorName(c) << " shares its mark";
    }
    EXPECT_EQ(marks.size(), static_cast<std::size_t>(content::kPaintColorCount));
    // Outside the palette: white's, as the colour itself is white.
    EXPECT_EQ(content::ColourSymbol(static_cast<content::PaintColor>(23)),
              content::ColourSymbol(content::PaintColor::White));
    EXPECT_EQ(content::ColourSymbol(static_cast<content::PaintColor>(-1)),
              content::ColourSymbol(content::PaintColor::White));
}

// The mark stands well off its face for every eye, the lightest and darkest paints included.
TEST(ColourSymbols, InkReadsOnEveryPaintForEveryEye) {
    for (content::PaintColor c : content::ColorPanel()) {
        const Color face = content::PaintColorValue(c);
        const Color ink = content::SymbolInk(face);
        for (content::ColourVision v : kVisions)
            EXPECT_GE(content::DeltaE2000(content::SimulateVision(ink, v), content::SimulateVision(face, v)),
                      25.f)
                << content::PaintColorName(c) << " vision " << static_cast<int>(v);
    }
}

// Each part in its own clearly different colour; which of them a picture's texel shows, by the
// direction of its colour (the shading changes its brightness only).
const Color kPartColours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},    {1, 1, 0, 1},
                              {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 0.5f, 0, 1}, {0.5f, 0, 1, 1}};

int PartShown(Color32 p) {
    if (p.a == 0) return -1;
    const float m = std::max({p.r, p.g, p.b, std::uint8_t{1}});
    const Vec3 dir{p.r / m, p.g / m, p.b / m};
    int best = -1;
    float bestD = 0.25f; // no nearer to any part colour: a fixed piece or the background
    for (int i = 0; i < 8; ++i) {
        const float d = glm::length(dir - Vec3(kPartColours[i].r, kPartColours[i].g, kPartColours[i].b));
        if (d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

// Every anchor lies on its own part in the picture; most parts of a kind show and get one.
void ExpectAnchorsOnTheirParts(const content::GeneratedShoe& shoe, const Texture2D& picture) {
    const auto anchors = content::PartAnchors(shoe);
    ASSERT_EQ(anchors.size(), shoe.parts.size());
    std::size_t placed = 0;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (!anchors[i]) continue;
        ++placed;
        const int x = static_cast<int>(anchors[i]->x * static_cast<float>(picture.width()));
        const int y = static_cast<int>(anchors[i]->y * static_cast<float>(picture.height()));
        EXPECT_EQ(PartShown(picture.GetPixel(x, y)), static_cast<int>(i))
            << shoe.name << " part " << shoe.parts[i].name << " at " << x << "," << y;
    }
    EXPECT_GE(placed * 4, shoe.parts.size() * 3) << shoe.name;
}

std::vector<Color> PartColours(const content::GeneratedShoe& shoe) {
    std::vector<Color> colours;
    for (std::size_t i = 0; i < shoe.parts.size(); ++i)
        colours.push_back(kPartColours[i % 8]);
    return colours;
}

// Without a renderer (the software picture's framing).
class AnchorsInSoftwarePicture : public ::testing::TestWithParam<content::ShoeKind> {};

TEST_P(AnchorsInSoftwarePicture, LieOnTheirParts) {
    const auto& shoe = smtest::Shoe(GetParam());
    const auto picture = content::RasteriseShoe(shoe, PartColours(shoe), content::kTargetPictureSize,
                                                content::kTargetPictureSize, false);
    ExpectAnchorsOnTheirParts(shoe, *picture);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, AnchorsInSoftwarePicture, ::testing::ValuesIn(content::ShoeKinds()),
                         [](const ::testing::TestParamInfo<content::ShoeKind>& info) {
                             return std::string(content::ShoeKindName(info.param));
                         });

// Through the renderer (the target pictures the game shows), a kind of each family.
class AnchorsInRenderedPicture : public smtest::GlWorld {};

TEST_F(AnchorsInRenderedPicture, LieOnTheirParts) {
    for (content::ShoeKind kind : {content::ShoeKind::WhiteShoes, content::ShoeKind::HoopClassic,
                                   content::ShoeKind::RedroxShoes, content::ShoeKind::SkateClassic}) {
        const auto& shoe = smtest::Shoe(kind);
        SCOPED_TRACE(shoe.name);
        const SpritePtr picture =
            content::ShoePicture(shoe, PartColours(shoe), content::kTargetPictureSize, false);
        ASSERT_TRUE(picture && picture->texture);
        ExpectAnchorsOnTheirParts(shoe, *picture->texture);
    }
}

} // namespace
