/*
 * Turns code points into cached glyph records and signed-distance bitmaps in one atlas that every
 * Font shares. GetGlyph checks its code point cache, then picks this font or its fallback, and
 * Rasterise draws a glyph index once and asks the atlas for room. The atlas fills shelf by shelf
 * and doubles its height when it runs out, raising a version so that users of its coordinates can
 * notice. A font has to be loaded before it yields real glyphs, and loading again empties both of
 * its caches.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/ui/Assets.h"

namespace engine {

namespace {

// Shelf packer over the shared atlas. Width is fixed; the atlas grows in height (and copies
// what it holds) when a glyph no longer fits.
struct GlyphAtlas {
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;
    TexturePtr texture;
    std::uint32_t version = 1;
    // Next free texel on the open shelf. Both start at 1, and each placement adds 1, so
    // neighbouring glyphs keep an empty texel between them and filtering does not mix them.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool fullReported = false;

    GlyphAtlas() {
        texture = std::make_shared<Texture2D>(kWidth, 512);
        texture->name = "ui-glyph-atlas";
        texture->Fill({255, 255, 255, 0});
    }

    // Doubles the height from 512 up to kMaxHeight, then refuses. The width must stay the same,
    // since the old pixels are copied back as one linear run.
    bool Grow() {
        const int h = texture->height();
        if (h >= kMaxHeight) return false;
        std::vector<Color32> old = texture->Pixels();
        texture->Resize(kWidth, h * 2);
        texture->Fill({255, 255, 255, 0});
        std::copy(old.begin(), old.end(), texture->Pixels().begin()); // rows 0..h-1 keep their place
        texture->MarkAllDirty();
        ++version;
        return true;
    }

    // Reserves w x h texels; false when the atlas is full.
    bool Place(int w, int h, int& x, int& y) {
        // A glyph needs a free texel on both sides, so one wider than 1022 would not fit even on a
        // new shelf.
        if (w + 2 > kWidth) return false;
        // With shelfX 1000 and w 40 the glyph would end past 1024, so a new shelf opens just above
        // the tallest glyph of the old one.
        if (shelfX + w + 1 > kWidth) {
            shelfY += shelfHeight + 1;
            shelfX = 1;
            shelfHeight = 0;
        }
        // Loops because a single doubling may still be too little for the glyph.
        while (shelfY + h + 1 > texture->height())
            if (!Grow()) return false;
        x = shelfX;
        y = shelfY;
        shelfX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

// These live for the whole run and are never destroyed: the atlas texture must not be released
// after the engine's texture registry is gone at exit.
GlyphAtlas& SharedAtlas() {
    static GlyphAtlas* atlas = new GlyphAtlas;
    return *atlas;
}

FontPtr& DefaultSlot() {
    static FontPtr* f = new FontPtr;
    return *f;
}
FontPtr& IconSlot() {
    static FontPtr* f = new FontPtr;
    return *f;
}

} // namespace

struct Font::Impl {
    // The bytes info points into; they must stay alive and unmoved as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1;  // font units to ems
    float sdfScale = 1; // font units to atlas pixels
};

// Defined here because Impl is an incomplete type in the header, and unique_ptr needs the full
// type to destroy it.
Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font file '" + path + "'";
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(std::move(data), path, error);
}

bool Font::LoadFromMemory(std::vector<unsigned char> data, const std::string& name, std::string& error) {
    // Cleared first, so every failure below leaves the font unloaded. Glyph references handed out
    // earlier end with the caches.
    loaded_ = false;
    glyphs_.clear();
    byIndex_.clear();
    impl_->data = std::move(data);
    // stb_truetype trusts the tables it reads, so refuse anything without a plausible header
    // before handing it over.
    if (impl_->data.size() < 12) {
        error = "font file '" + name + "' is not a TrueType font";
        return false;
    }
    // Index 0 picks the first font of a collection, or the only one in a plain file; a negative
    // offset means the data is not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        error = "font file '" + name + "' is not a TrueType font";
        return false;
    }
    // For a font with 2048 units per em this is 1/2048, so an advance of 1024 units becomes 0.5
    // em.
    impl_->emScale = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.f);
    impl_->sdfScale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(kSdfEmPixels));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * impl_->emScale;
    descent_ = static_cast<float>(desc) * impl_->emScale;
    lineGap_ = static_cast<float>(gap) * impl_->emScale;
    name_ = name;
    loaded_ = true;
    return true;
}

FontPtr Font::FromFile(const std::string& path, std::string& error) {
    auto f = std::make_shared<Font>();
    if (!f->Load(path, error)) return nullptr;
    return f;
}

// Glyph index 0 is the missing-glyph box. The fallback is not consulted here, which keeps GetGlyph
// to one level of fallback even if two fonts name each other.
bool Font::HasGlyph(std::uint32_t cp) const {
    return loaded_ && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

// The reference stays valid while more glyphs are added, because unordered_map does not move its
// elements. An unloaded font returns a blank glyph without caching it, so a later load is not
// masked.
const Glyph& Font::GetGlyph(std::uint32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    static const Glyph kNone{};
    if (!loaded_) return kNone;
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    if (index == 0 && fallback_ && fallback_.get() != this && fallback_->HasGlyph(cp)) {
        // The copy keeps the fallback as its font, which is how Kerning recognises a glyph from
        // elsewhere.
        const Glyph& g = fallback_->GetGlyph(cp);
        return glyphs_.emplace(cp, g).first->second;
    }
    const Glyph& g = Rasterise(cp, index);
    return glyphs_.emplace(cp, g).first->second;
}

// Keyed by glyph index, so code points that map to the same glyph, including all those drawn as
// the missing box, share one atlas slot.
const Glyph& Font::Rasterise(std::uint32_t /*cp*/, int index) {
    if (auto it = byIndex_.find(index); it != byIndex_.end()) return it->second;
    Glyph g;
    g.font = this;
    g.glyphIndex = index;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * impl_->emScale;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // Alpha is 128 on the outline and changes by 16 per pixel: 2 pixels outside stores 96. It
    // reaches 0 at 8 pixels, exactly kSdfPadding, so the padding, the 16 and kSdfPixelsPerAlpha
    // must change together. A glyph without an outline, such as a space, gives null and keeps only
    // its advance.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl_->info, impl_->sdfScale, index, kSdfPadding, 128, 16.f, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        GlyphAtlas& atlas = SharedAtlas();
        int ax = 0, ay = 0;
        if (atlas.Place(w, h, ax, ay)) {
            Texture2D& tex = *atlas.texture;
            // stb gives rows top first; the atlas keeps row 0 at the bottom.
            for (int row = 0; row < h; ++row) {
                // With h 40 and ay 1, source row 0 lands in atlas row 40 and row 39 in atlas row
                // 1. Data() is read after Place, which may have resized the texture.
                Color32* dst = tex.Data() + static_cast<std::size_t>(ay + h - 1 - row) * tex.width() + ax;
                const unsigned char* src = sdf + static_cast<std::size_t>(row) * w;
                for (int x = 0; x < w; ++x)
                    dst[x] = Color32{255, 255, 255, src[x]};
            }
            tex.MarkDirty({ax, ay, w, h});
            const float inv = 1.f / kSdfEmPixels;
            // The offsets run from the pen to the bitmap's top left with y down, hence the sign
            // change. For yoff -44 and h 56, y1 is 44/48 and y0 is -12/48. The quad includes the
            // padding.
            g.x0 = static_cast<float>(xoff) * inv;
            g.x1 = static_cast<float>(xoff + w) * inv;
            g.y1 = static_cast<float>(-yoff) * inv;
            g.y0 = static_cast<float>(-(yoff + h)) * inv;
            const float tw = static_cast<float>(tex.width());
            g.u0 = static_cast<float>(ax) / tw;
            g.u1 = static_cast<float>(ax + w) / tw;
            g.v0 = static_cast<float>(ay);
            g.v1 = static_cast<float>(ay + h);
            g.hasBitmap = true;
        } else if (!atlas.fullReported) {
            atlas.fullReported = true;
            Log::Line("UI glyph atlas is full; further glyphs are not drawn");
        }
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    // Stored even without a bitmap, so a glyph that found no room is not tried again and still
    // advances the pen.
    return byIndex_.emplace(index, g).first->second;
}

float Font::Kerning(const Glyph& a, const Glyph& b) const {
    // Glyph indices mean something only within their own font, so a text and icon pair gets no
    // kerning.
    if (!loaded_ || a.font != this || b.font != this) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, a.glyphIndex, b.glyphIndex)) *
           impl_->emScale;
}

TexturePtr Font::Atlas() { return SharedAtlas().texture; }
std::uint32_t Font::AtlasVersion() { return SharedAtlas().version; }

const FontPtr& Font::Default() { return DefaultSlot(); }
void Font::SetDefault(FontPtr f) { DefaultSlot() = std::move(f); }
const FontPtr& Font::Icons() { return IconSlot(); }
void Font::SetIcons(FontPtr f) { IconSlot() = std::move(f); }

bool Font::LoadDefaults(std::string& error) {
    auto text = FromFile(AssetPath("fonts/Comfortaa-Bold.ttf"), error);
    if (!text) return false;
    auto icons = FromFile(AssetPath("fonts/fontawesome-webfont.ttf"), error);
    if (!icons) return false;
    // Done before the fonts are published, since a code point already cached as a missing box
    // would not be looked up again. Both files have loaded by now, so a failure leaves the current
    // defaults in place.
    text->SetFallback(icons);
    SetDefault(text);
    SetIcons(icons);
    return true;
}

} // namespace engine
