// TrueType fonts for UI text, rasterised with stb_truetype into one shared atlas of signed
// distance fields.
//
// A glyph is rasterised once, at kSdfEmPixels per em, the first time any text asks for it. The
// atlas stores the distance to the glyph's outline in alpha (0.5 on the edge, rising inside),
// so one small bitmap draws crisp at every size and gives outlines and soft shadows by moving
// the threshold. All fonts share the atlas, so a label that mixes the text font with icons
// from the icon font is still one texture and one draw call.
//
// Metrics are in ems (multiply by the font size in canvas units).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/resources/Texture2D.h"

namespace engine {

class Font;
using FontPtr = std::shared_ptr<Font>;

struct Glyph {
    const Font* font = nullptr; // the font that drew it (the fallback for icons)
    int glyphIndex = 0;
    float advance = 0;                    // ems
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // quad relative to the pen on the baseline, ems, y up
    float u0 = 0, u1 = 0;                 // atlas columns, normalised
    float v0 = 0, v1 = 0;                 // atlas rows in texels (divide by the atlas height: it can grow)
    bool hasBitmap = false;
};

class Font {
public:
    static constexpr int kSdfEmPixels = 48;
    static constexpr int kSdfPadding = 8;
    // One unit of stored alpha (0..1) is this many atlas pixels of distance.
    static constexpr float kSdfPixelsPerAlpha = 255.f / 16.f;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False with one line in error ("cannot read font file ...") when the file is missing or
    // is not a TrueType font; the font stays unusable then.
    bool Load(const std::string& path, std::string& error);
    bool LoadFromMemory(std::vector<unsigned char> data, const std::string& name, std::string& error);
    static FontPtr FromFile(const std::string& path, std::string& error);

    bool loaded() const { return loaded_; }
    const std::string& name() const { return name_; }
    // Glyphs this font lacks are looked up here (icons in the text font's labels).
    void SetFallback(FontPtr f) { fallback_ = std::move(f); }
    const FontPtr& fallback() const { return fallback_; }

    float ascent() const { return ascent_; }
    float descent() const { return descent_; } // negative
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    bool HasGlyph(std::uint32_t codepoint) const;
    // The glyph for a code point (from this font, its fallback, or this font's missing-glyph
    // box), rasterised into the atlas on first use.
    const Glyph& GetGlyph(std::uint32_t codepoint);
    // Extra advance between two glyphs of the same font, ems.
    float Kerning(const Glyph& a, const Glyph& b) const;

    // The shared glyph atlas and its version: the version moves when the atlas grows, which
    // changes every glyph's atlas coordinates.
    static TexturePtr Atlas();
    static std::uint32_t AtlasVersion();

    // The game's text font and icon font. LoadDefaults loads both from the asset folder
    // (fonts/Comfortaa-Bold.ttf, fonts/fontawesome-webfont.ttf) and makes the icon font the
    // text font's fallback; false with one line naming the file that failed.
    static const FontPtr& Default();
    static void SetDefault(FontPtr f);
    static const FontPtr& Icons();
    static void SetIcons(FontPtr f);
    static bool LoadDefaults(std::string& error);

private:
    struct Impl;
    const Glyph& Rasterise(std::uint32_t codepoint, int glyphIndex);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    bool loaded_ = false;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    FontPtr fallback_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<int, Glyph> byIndex_;
};

} // namespace engine
