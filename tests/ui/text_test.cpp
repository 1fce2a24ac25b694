// Text labels: font loading errors, wrapping, alignment, best fit, tags and UTF-8.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace smtest {
namespace {

class TextTest : public UiTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test measures text without
    // its fonts.
    void SetUp() override { ASSERT_TRUE(LoadUiFonts()); }
    Text* MakeText(const std::string& s, Vec2 size, TextAnchor align = TextAnchor::UpperLeft) {
        auto* t = Element("label", {540, 960}, size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetAlignment(align);
        t->SetFontSize(40);
        return t;
    }
    // The result is in the label's own space, with 0 at its pivot. A mesh without vertices gives
    // back the huge start value, so callers need text that draws something.
    static float MinX(const UiMeshBuilder& m) {
        float v = 1e9f;
        for (const auto& p : m.vertices)
            v = std::min(v, p.x);
        return v;
    }
    static float MaxX(const UiMeshBuilder& m) {
        float v = -1e9f;
        for (const auto& p : m.vertices)
            v = std::max(v, p.x);
        return v;
    }
};

TEST_F(TextTest, AMissingOrBrokenFontFileIsReportedNotLoaded) {
    std::string error;
    Font f;
    EXPECT_FALSE(f.Load((dataDir() / "nope.ttf").string(), error));
    EXPECT_EQ(error, "cannot read font file '" + (dataDir() / "nope.ttf").string() + "'");
    const auto junk = (dataDir() / "junk.ttf").string();
    // The stream is a temporary, destroyed at the end of this statement, so the text is written
    // out and the file closed before Load reads it.
    std::ofstream(junk) << "this is not a font at all";
    EXPECT_FALSE(f.Load(junk, error));
    EXPECT_EQ(error, "font file '" + junk + "' is not a TrueType font");
    EXPECT_FALSE(f.loaded());
    // A label with an unusable font draws nothing rather than failing.
    Text* t = MakeText("Hello", {300, 100});
    t->SetFont(std::make_shared<Font>());
    EXPECT_TRUE(t->Geometry().vertices.empty());
}

TEST_F(TextTest, WrapsAtTheWidthAndAligns) {
    Text* t = MakeText("tap and hold to paint the shoe", {300, 400});
    // The mesh is asked for before the line count, here and after the overflow change, so that the
    // count belongs to a finished layout of the current settings.
    t->Geometry();
    EXPECT_GE(t->lineCount(), 2);
    EXPECT_LE(MaxX(t->Geometry()) - MinX(t->Geometry()), 300 + 20.f); // glyph padding aside
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    t->Geometry();
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_GT(t->preferredWidth(), 300.f);

    Text* centred = MakeText("LEVEL 12", {600, 100}, TextAnchor::MiddleCenter);
    const UiMeshBuilder& m = centred->Geometry();
    // The sum is twice the middle of the text, so a tolerance of 8 lets the middle lie up to 4
    // units off.
    EXPECT_NEAR(MinX(m) + MaxX(m), 0.f, 8.f); // centred on the pivot
    centred->SetAlignment(TextAnchor::MiddleRight);
    EXPECT_GT(MaxX(centred->Geometry()), 280.f);
}

TEST_F(TextTest, BestFitShrinksTheTextIntoItsRectangle) {
    Text* t = MakeText("Congratulations, you painted every part of the shoe!", {300, 100});
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(10);
    t->SetResizeTextMaxSize(80);
    t->Geometry();
    // 40 is the size MakeText sets; with best fit on, the drawn size may go below it or above it,
    // within 10 to 80.
    EXPECT_LT(t->renderedFontSize(), 40.f);
    EXPECT_GE(t->renderedFontSize(), 10.f);
    // The rectangle is 100 high around its centre, so its bottom is at -50; the extra 12 leaves
    // room for glyph padding.
    for (const auto& v : t->Geometry().vertices)
        EXPECT_GE(v.y, -50.f - 12.f);
    // A short word grows to fill the height.
    t->SetText("GO");
    t->Geometry();
    EXPECT_GT(t->renderedFontSize(), 40.f);
}

TEST_F(TextTest, RichTagsAreDrawnAsTheirEffect) {
    RichText* t = Element("coins", {540, 960}, {600, 100})->gameObject()->AddComponent<RichText>();
    t->SetText("<b>Coins</b> <color=#FF0000>250</color> <size=50>x</size><br>next");
    EXPECT_EQ(t->parsedText(), "Coins 250 x\nnext");
    const UiMeshBuilder& m = t->Geometry();
    int ownColoured = 0;
    // A zero in params[3] marks a vertex that keeps its own colour. Only the glyphs inside the
    // color tag may have it, so the count also catches a tag that leaks into the text around it.
    for (const auto& v : m.vertices)
        if (v.params[3] == 0.f) {
            ++ownColoured;
            EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
        }
    EXPECT_EQ(ownColoured, 3 * 4); // the three digits
    EXPECT_EQ(t->lineCount(), 2);
    // Angle brackets that are no tag stay text.
    t->SetText("a <wow> b < c");
    EXPECT_EQ(t->parsedText(), "a <wow> b < c");
    t->SetText(1500);
    EXPECT_EQ(t->text(), "1500");
}

TEST_F(TextTest, DecodesUtf8AndReplacesBrokenBytes) {
    Text* t = MakeText("Caf\xC3\xA9 \xE2\x82\xAC \xFF!", {600, 100});
    // The two valid sequences pass through unchanged. The byte 0xFF can't occur in UTF-8, so it
    // alone becomes U+FFFD, and the character after it is kept.
    EXPECT_EQ(t->parsedText(), "Caf\xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD!");
    // Icons come from the icon font through the fallback, on the same atlas.
    t->SetText("\xEF\x80\x85"); // U+F005, a star
    const UiMeshBuilder& m = t->Geometry();
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_TRUE(Font::Default()->GetGlyph(0xF005).font == Font::Icons().get());
}

TEST_F(TextTest, OutlineAndShadowTravelInTheVertices) {
    Text* t = MakeText("A", {200, 100});
    // The count is taken as a number before the outline and shadow are set, because the mesh is
    // asked for again afterwards.
    const std::size_t plain = t->Geometry().vertices.size();
    t->SetOutline({0, 0, 0, 1}, 4);
    t->SetShadow({0, 0, 0, 0.5f}, {6, -6});
    const UiMeshBuilder& m = t->Geometry();
    // The shadow adds a second copy of each glyph, while the outline adds no vertices. The copies
    // come first and the faces start at index plain; a wrong count has to stop the test here,
    // before that index is used.
    ASSERT_EQ(m.vertices.size(), plain * 2);
    const UiVertex& shadow = m.vertices[0];
    const UiVertex& face = m.vertices[plain];
    EXPECT_NEAR(shadow.x - face.x, 6.f, 1e-3f);
    EXPECT_NEAR(shadow.y - face.y, -6.f, 1e-3f);
    EXPECT_EQ(face.params[0], static_cast<float>(UiShade::Sdf));
    EXPECT_GT(face.params[1], 0.f);
    EXPECT_EQ(face.outline, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shadow.params[3], 0.f); // keeps its own colour
}

} // namespace
} // namespace smtest
