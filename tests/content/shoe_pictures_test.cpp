// Pictures of the generated shoes through the real renderer: every kind is visible in its
// snapshot, and (with SM_SHOES_SHEET=path) the contact sheet of all kinds, unpainted, half
// painted and painted, is written for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentFixture.h"
#include "content/assembly/ContentPictures.h"
#include "content/assembly/ShoeSnapshot.h"
#include "content/shoes/PaintSetup.h"
#include "content/tables/Catalog.h"
#include "content/tables/PaintPalette.h"
#include "platform/paint/PaintTypes.h"
#include "platform/render/gl/Renderer.h"
#include "platform/resources/Png.h"
#include "support/GlTestContext.h"
#include "support/GlWorld.h"
#include "support/TestWorld.h"

using namespace engine;
using smtest::GlTestContext;

namespace {

class ShoePictures : public smtest::GlWorld {
protected:
    void SetUp() override {
        smtest::GlWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(content::CanRenderSnapshots());
    }
};

// The colours of the kind's first level in the catalogue (every kind has one).
std::vector<Color> LevelColorsOf(content::ShoeKind kind) {
    for (const auto& c : content::Categories())
        for (const auto& l : c.levels)
            if (l.kind == kind) return content::LevelColors(l);
    return {};
}

double Coverage(const Texture2D& t) {
    std::size_t n = 0;
    for (const auto& p : t.Pixels())
        n += p.a > 0;
    return static_cast<double>(n) / static_cast<double>(t.Pixels().size());
}

// Each kind, in its first level's colours, fills a good share of its picture drawn by the
// software fallback (what a run without graphics shows).
class KindPicture : public ::testing::TestWithParam<content::ShoeKind> {};

TEST_P(KindPicture, ShowsTheShoe) {
    const auto& shoe = smtest::Shoe(GetParam());
    auto soft = content::RasteriseShoe(shoe, LevelColorsOf(GetParam()), 96, 64, false);
    EXPECT_GT(Coverage(*soft), 0.15);
    EXPECT_EQ(soft->GetPixel(0, 0).a, 0) << "transparent corner";
}

// Through the renderer, a few kinds of different families.
TEST_F(ShoePictures, SnapshotsShowTheShoe) {
    for (content::ShoeKind kind :
         {content::ShoeKind::WhiteShoes, content::ShoeKind::HoopClassic, content::ShoeKind::RedroxShoes}) {
        const auto& shoe = smtest::Shoe(kind);
        SCOPED_TRACE(shoe.name);
        content::SnapshotView view;
        view.width = 96;
        view.height = 64;
        content::ShoeLook look;
        look.partColors = LevelColorsOf(kind);
        auto pic = content::RenderShoeSnapshot(shoe, look, view);
        ASSERT_TRUE(pic);
        EXPECT_GT(Coverage(*pic), 0.15);
        EXPECT_EQ(pic->GetPixel(0, 0).a, 0) << "transparent corner";
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, KindPicture, ::testing::ValuesIn(content::ShoeKinds()),
                         [](const ::testing::TestParamInfo<content::ShoeKind>& info) {
                             return std::string(content::ShoeKindName(info.param));
                         });

// A target picture is the level's shoe on a transparent background; a locked icon is a dark
// silhouette with a padlock, an unlocked one shows the shoe's colours.
TEST_F(ShoePictures, TargetPicturesAndIconsShowTheShoeOnClear) {
    const auto& cat = content::Categories()[1];
    auto target = content::TargetPicture(cat.levels[0]);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->texture->width(), content::kTargetPictureSize);
    EXPECT_EQ(target->texture->GetPixel(0, 0).a, 0) << "transparent corner";
    EXPECT_EQ(content::TargetPicture(cat.levels[0]), target) << "made once";
    auto unlocked = content::CategoryIcon(cat, false), locked = content::CategoryIcon(cat, true);
    ASSERT_TRUE(unlocked && locked);
    auto meanBrightness = [](const Texture2D& t) {
        double sum = 0, n = 0;
        for (const auto& p : t.Pixels())
            if (p.a > 200) sum += p.r + p.g + p.b, ++n;
        return n > 0 ? sum / n : 0.0;
    };
    EXPECT_LT(meanBrightness(*locked->texture), meanBrightness(*unlocked->texture));
    // The padlock's gold sits in the lower right corner of the locked icon only.
    const Color32 lock = locked->texture->GetPixel(content::kCategoryIconSize * 68 / 100,
                                                   content::kCategoryIconSize * 20 / 100);
    EXPECT_GT(lock.r, 200);
    EXPECT_GT(lock.g, 150);
    EXPECT_LT(lock.b, 120);
}

// With SM_SHOES_SHEET=path: the contact sheet of every kind, unpainted, half painted and
// painted, for people to look at (docs/shoes.png).
TEST_F(ShoePictures, ContactSheet) {
    const char* sheetPath = std::getenv("SM_SHOES_SHEET");
    if (!sheetPath) GTEST_SKIP() << "set SM_SHOES_SHEET to write the contact sheet";
    const int cw = 300, ch = 200;
    const auto& kinds = content::ShoeKinds();
    const int columns = 3;   // unpainted, half painted, painted
    const int sheetCols = 3; // kinds per sheet row
    const int rows = (static_cast<int>(kinds.size()) + sheetCols - 1) / sheetCols;
    const int W = cw * columns * sheetCols, H = ch * rows;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(W * H * 4), 255);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const auto& shoe = smtest::Shoe(kinds[k]);
        content::SnapshotView view;
        view.width = cw;
        view.height = ch;
        for (int look = 0; look < columns; ++look) {
            content::ShoeLook l;
            l.partColors = LevelColorsOf(kinds[k]);
            if (look < 2) l.mask = content::MakePaintTexture(shoe, 512);
            for (std::size_t p = 0; look == 1 && p < shoe.parts.size() / 2; ++p)
                content::FillPart(*l.mask, shoe.parts[p], Color32::From(kMaskPaintedColor));
            auto pic = content::RenderShoeSnapshot(shoe, l, view);
            ASSERT_TRUE(pic);
            const int ox = (static_cast<int>(k) % sheetCols * columns + look) * cw;
            const int oy = (rows - 1 - static_cast<int>(k) / sheetCols) * ch;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    const Color32 c = pic->GetPixel(x, y);
                    const float a = c.a / 255.f;
                    auto* dst = &sheet[static_cast<std::size_t>(((oy + y) * W + ox + x) * 4)];
                    dst[0] = static_cast<std::uint8_t>(c.r * a + 235 * (1 - a));
                    dst[1] = static_cast<std::uint8_t>(c.g * a + 238 * (1 - a));
                    dst[2] = static_cast<std::uint8_t>(c.b * a + 242 * (1 - a));
                    dst[3] = 255;
                }
        }
    }
    EXPECT_TRUE(WritePng(sheetPath, sheet, W, H));
}

} // namespace
