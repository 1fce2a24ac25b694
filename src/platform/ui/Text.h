// A text label: UTF-8 text laid out in its rectangle with a font size in canvas units,
// alignment, wrapping, optional best fit, and a game look (outline, drop shadow) drawn from
// the glyphs' distance fields.
//
// Simple rich-text tags are understood when supportRichText is on: <color=#RRGGBB[AA]> and
// named colours colour a run, <br> breaks the line, and style tags such as <b>, <i>, <size=..>
// are removed from what is drawn. Anything else in angle brackets is drawn as written.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    // The font; none means Font::Default().
    const FontPtr& font() const { return font_; }
    void SetFont(FontPtr f);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);

    // Best fit: the largest whole size between min and max at which the text fits the rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    float resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(float s);
    float resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(float s);

    // Outline around every glyph, width in canvas units (0: none). The distance field holds
    // only so much, so very wide outlines are narrowed to what it can draw.
    Color outlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color c);
    float outlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float w);
    // A copy of the text (with its outline) behind it, offset in canvas units (zero: none);
    // softness 0 is a hard shadow, 1 a blurred one.
    Color shadowColor() const { return shadowColor_; }
    void SetShadowColor(Color c);
    Vec2 shadowOffset() const { return shadowOffset_; }
    void SetShadowOffset(Vec2 o);
    float shadowSoftness() const { return shadowSoftness_; }
    void SetShadowSoftness(float s);
    void SetShadow(Color c, Vec2 offset, float softness = 0) {
        SetShadowColor(c);
        SetShadowOffset(offset);
        SetShadowSoftness(softness);
    }
    void SetOutline(Color c, float width) {
        SetOutlineColor(c);
        SetOutlineWidth(width);
    }

    // Size the text needs on one line per paragraph / in the current width.
    float preferredWidth();
    float preferredHeight();
    // The size used by the last layout (differs from fontSize under best fit).
    float renderedFontSize() const { return renderedSize_; }
    int lineCount() const { return lineCount_; }
    // The drawn text, tags removed.
    std::string parsedText() const;

    TexturePtr mainTexture() const override { return Font::Atlas(); }

protected:
    void PopulateMesh(UiMeshBuilder& mb, const Rect& rect) override;
    bool GeometryOutdated() const override;

private:
    struct Char {
        std::uint32_t cp;
        Color32 color;
        bool ownColor;
    };
    struct Line {
        int begin, end; // into chars_
        float width;
    };
    Font* ResolvedFont() const;
    void Parse();
    // Breaks chars_ into lines at size, wrapping at maxWidth when wrapping (< 0: never).
    void BreakLines(Font& font, float size, float maxWidth, std::vector<Line>& lines);
    float Advance(Font& font, std::size_t i, float size);

    std::string text_;
    FontPtr font_;
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Overflow;
    bool richText_ = true;
    bool bestFit_ = false;
    float bestFitMin_ = 10, bestFitMax_ = 60;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vec2 shadowOffset_{0, 0};
    float shadowSoftness_ = 0;

    bool parsed_ = false;
    std::vector<Char> chars_;
    float renderedSize_ = 0;
    int lineCount_ = 0;
    std::uint32_t builtAtlasVersion_ = 0;
    const Font* builtFont_ = nullptr;
};

} // namespace engine
