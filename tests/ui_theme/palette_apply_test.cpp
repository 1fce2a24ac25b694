/*
 * Exercises PaletteApply::ApplyColor, which reads seven sample colours beside the applier and
 * carries them to its own fields, the ColorManager, PlayerPrefs and the objects tagged with each
 * role. The fixture builds that scene and runs one step before a test body starts. Tagged graphics
 * begin black, a colour no sample has, so an element that is still black was not painted. Expected
 * colours come from SampleColor, whose index is the role's place in the order images first, then
 * labels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"
#include "ui_theme/ColorManager.h"
#include "ui_theme/PaletteApply.h"

namespace smtest {
namespace {

// The order counts: a sample's place here is the index given to SampleColor and also the index of
// its role in images.
const char* const kImageSamples[] = {"Image_BG_001", "Image_BG_002", "Image_Spot_001", "Image_Spot_002",
                                     "Image_Icon_001"};

// A palette object with its seven samples (colour i has red 0.1 * (i + 1)), the applier on a
// child, the holder, and one tagged image or label per role.
class PaletteApplyTest : public TestWorld {
protected:
    PaletteApplyTest() {
        // Starts from empty preferences, so a string a test reads back was saved during that test.
        PlayerPrefs::DeleteAll();
        holder = GameObject::Create("UI_ColorManager")->AddComponent<ColorManager>();
        applier = MakePalette("Sunset", 1.f);
        // Same order as kImageSamples, so images[2] is Spot_001 and should end with red 0.3.
        for (const char* role : {"BG_001", "BG_002", "Spot_001", "Spot_002", "Icon_001"})
            images.push_back(Tagged<Image>(role));
        labels.push_back(Tagged<Text>("Text_001"));
        labels.push_back(Tagged<Text>("Text_002"));
        Step();
    }

    // Only red depends on the index, from 0.1 for 0 to 0.7 for 6, so a colour delivered to the
    // wrong role fails the comparison.
    static Color SampleColor(int i, float alpha) {
        return {0.1f * static_cast<float>(i + 1), 0.5f, 0.25f, alpha};
    }

    PaletteApply* MakePalette(const std::string& name, float alpha) {
        Transform* palette = GameObject::CreateWith<RectTransform>(name)->transform();
        // Runs on through both loops: images take 0 to 4, texts 5 and 6.
        int i = 0;
        for (const char* child : kImageSamples)
            GameObject::CreateWith<RectTransform>(child, palette)
                ->AddComponent<Image>()
                ->SetColor(SampleColor(i++, alpha));
        for (const char* child : {"Text_001", "Text_002"})
            GameObject::CreateWith<RectTransform>(child, palette)
                ->AddComponent<Text>()
                ->SetColor(SampleColor(i++, alpha));
        // The applier is a sibling of the samples, so they are reached through its parent, whose
        // name is the one stored as paletteName.
        return GameObject::Create("Apply", palette)->AddComponent<PaletteApply>();
    }

    template <typename G>
    G* Tagged(const std::string& tag) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Tagged " + tag);
        go->SetTag(tag);
        auto* g = go->AddComponent<G>();
        g->SetColor(Color::Black());
        return g;
    }

    ColorManager* holder = nullptr;
    PaletteApply* applier = nullptr;
    std::vector<Image*> images;
    std::vector<Text*> labels;
};

TEST(PaletteColorText, ThreeDecimalsRoundedWithAPoint) {
    // The last case rounds each way: 0.9996 goes up to 1.000, 0.0004 down to 0.000 and 0.0006 up
    // to 0.001.
    const struct {
        Color color;
        const char* text;
    } cases[] = {
        {{1, 0, 0, 1}, "RGBA(1.000, 0.000, 0.000, 1.000)"},
        {{1.f / 3, 2.f / 3, 0.5f, 0.25f}, "RGBA(0.333, 0.667, 0.500, 0.250)"},
        {{0.9996f, 0.0004f, 0.0006f, 0.1234f}, "RGBA(1.000, 0.000, 0.001, 0.123)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaletteApply::ColorText(c.color), c.text);
}

TEST_F(PaletteApplyTest, StoresThePaletteAndPaintsEveryTaggedRole) {
    applier->ApplyColor();

    EXPECT_EQ(applier->paletteName, "Sunset");
    EXPECT_EQ(PlayerPrefs::GetString("paletteName"), "Sunset");
    EXPECT_EQ(PlayerPrefs::GetString("BG_001"), "RGBA(0.100, 0.500, 0.250, 1.000)");
    EXPECT_TRUE(Logged("RGBA(0.100, 0.500, 0.250, 1.000)"));
    const Color held[] = {holder->BG_001,   holder->BG_002,   holder->Spot_001, holder->Spot_002,
                          holder->Icon_001, holder->Text_001, holder->Text_002};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(held[i], SampleColor(i, 1)) << "role " << i;
        // Roles 5 and 6 are texts, so role 5 is found at labels[0].
        const Color shown = i < 5 ? images[static_cast<std::size_t>(i)]->color()
                                  : labels[static_cast<std::size_t>(i - 5)]->color();
        EXPECT_EQ(shown, SampleColor(i, 1)) << "role " << i;
    }
    // ASSERT ends the test on a wrong size, so the next line never indexes an empty list.
    ASSERT_EQ(applier->Spot_002.size(), 1u);
    EXPECT_EQ(applier->Spot_002[0].get(), images[3]->gameObject());
}

TEST_F(PaletteApplyTest, ApplyingTwiceEqualsApplyingOnce) {
    applier->ApplyColor();
    const std::string savedOnce = PlayerPrefs::GetString("BG_001");
    const Color heldOnce = holder->Text_002, shownOnce = images[2]->color();
    applier->ApplyColor();

    EXPECT_EQ(PlayerPrefs::GetString("BG_001"), savedOnce);
    EXPECT_EQ(holder->Text_002, heldOnce);
    EXPECT_EQ(images[2]->color(), shownOnce);
    // A second call that appended to the list instead of rebuilding it would leave two entries.
    EXPECT_EQ(applier->BG_001.size(), 1u);
}

TEST_F(PaletteApplyTest, TranslucentSamplesPassTheirAlphaOn) {
    // A second palette paints the same tagged elements; the Sunset applier is never run here, so
    // what is stored comes from Glass.
    PaletteApply* glass = MakePalette("Glass", 0.4f);
    glass->ApplyColor();

    EXPECT_FLOAT_EQ(images[0]->color().a, 0.4f);
    EXPECT_FLOAT_EQ(labels[1]->color().a, 0.4f);
    EXPECT_EQ(PlayerPrefs::GetString("BG_001"), "RGBA(0.100, 0.500, 0.250, 0.400)");
    EXPECT_EQ(PlayerPrefs::GetString("paletteName"), "Glass");
}

TEST_F(PaletteApplyTest, OnlyElementsTaggedAtTheCallAreRecoloured) {
    images[1]->gameObject()->SetTag("Untagged");
    // The label keeps its tag, yet being inactive is enough for it to be passed over.
    labels[0]->gameObject()->SetActive(false);
    applier->ApplyColor();
    Image* later = Tagged<Image>("BG_001");

    EXPECT_TRUE(applier->BG_002.empty());
    EXPECT_EQ(images[1]->color(), Color::Black());
    EXPECT_EQ(labels[0]->color(), Color::Black());
    EXPECT_EQ(later->color(), Color::Black());
    // Shows that the call did paint, so the black elements above were really left out.
    EXPECT_EQ(images[0]->color(), SampleColor(0, 1));
}

// The scene provides every sample; one that is missing keeps the role's last colour and says so.
TEST_F(PaletteApplyTest, AMissingSampleKeepsItsRolesLastColour) {
    // The first call gives Spot_001 the colour that the second must fall back on.
    applier->ApplyColor();
    // Removed at once, because no step runs before the next ApplyColor.
    DestroyImmediate(applier->transform()->parent()->Find("Image_Spot_001")->gameObject());
    applier->ApplyColor();

    EXPECT_EQ(applier->Spot_001_color, SampleColor(2, 1));
    EXPECT_EQ(images[2]->color(), SampleColor(2, 1));
    // One line over both calls: the first, with all samples present, must not report anything
    // missing.
    EXPECT_EQ(LogLinesWith("has no sample Image_Spot_001").size(), 1u);
}

} // namespace
} // namespace smtest
