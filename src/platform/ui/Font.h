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

    // A hash of the font file's bytes: a glyph cache made from other files is not used.
    std::uint64_t fingerprint() const { return fingerprint_; }

    // The glyph cache: the distance fields of the default and icon fonts' glyphs placed so far,
    // in placing order, so a later run places them where this one did without rasterising them
    // (a few milliseconds a glyph). SaveGlyphCache writes the file whole or leaves the old one;
    // false with one line in error. LoadGlyphCache places the file's glyphs not yet in the
    // atlas; a file that is damaged, of another format or made from other font files places
    // nothing and gives false with one line in error (the glyphs are then rasterised as text
    // asks for them). Both need the default fonts loaded.
    static bool SaveGlyphCache(const std::string& path, std::string& error);
    static bool LoadGlyphCache(const std::string& path, std::string& error);
    // True when glyphs were placed since the last cache load or save.
    static bool GlyphCacheBehind();

private:
    struct Impl;
    const Glyph& Rasterise(std::uint32_t codepoint, int glyphIndex);
    // Puts a distance field (rows top first) into the shared atlas and fills g's quad.
    void PlaceBitmap(Glyph& g, const unsigned char* sdf, int w, int h, int xoff, int yoff);
    bool ValidGlyphIndex(int index) const;
    Glyph NewGlyph(int index) const;

    std::unique_ptr<Impl> impl_;
    std::string name_;
    bool loaded_ = false;
    std::uint64_t fingerprint_ = 0;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
    FontPtr fallback_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<int, Glyph> byIndex_;
};

} // namespace engine
