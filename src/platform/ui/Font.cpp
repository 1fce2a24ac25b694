/*
 * Turns code points into quads on one alpha texture that every font shares. GetGlyph tries the
 * font's map by code point, then its fallback, then Rasterise, which keeps a second map by glyph
 * index; PlaceBitmap reserves texels, copies the distance field in and records the placement.
 * SaveGlyphCache walks that record to write the bitmaps to disk. LoadGlyphCache sends them back
 * through PlaceBitmap and fills the index map, so Rasterise finds them and skips the costly step.
 * Both cache functions need the default and icon slots filled first.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/CacheFile.h"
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
    // The next free corner and the tallest glyph on the current shelf. Starting at 1 and adding 1
    // after each glyph leaves an empty texel between neighbours.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool fullReported = false;
    // Every glyph placed, in placing order: the glyph cache replays this order, so a later run
    // puts each glyph where this one did.
    struct Placed {
        // Used only as an identity, compared in SaveGlyphCache and not dereferenced, so an entry
        // does not keep its font alive.
        const Font* font;
        int glyphIndex, x, y, w, h, xoff, yoff;
    };
    std::vector<Placed> placed;
    // Length of placed at the last successful load or save; GlyphCacheBehind compares the two.
    std::size_t placedAtLastCacheIo = 0;

    GlyphAtlas() {
        texture = std::make_shared<Texture2D>(kWidth, 512);
        texture->name = "ui-glyph-atlas";
        texture->Fill({255, 255, 255, 0});
    }

    // Doubles the height from 512 up to 4096, then refuses. Glyphs keep their texel rows, but a
    // row divided by the height changes, so the version must move with each growth.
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
        // Needs a free texel on both sides, so the widest glyph that fits is 1022. Checked before
        // the shelf moves, so a refusal here changes nothing.
        if (w + 2 > kWidth) return false;
        // With shelfX 1000 and w 30 the glyph would end at 1031, past 1024, so a new shelf opens
        // above the tallest glyph of this one: shelfY 1 and height 60 give 62.
        if (shelfX + w + 1 > kWidth) {
            shelfY += shelfHeight + 1;
            shelfX = 1;
            shelfHeight = 0;
        }
        // A loop, since one doubling may not be enough. With shelfY 470 and h 60 the need is 531
        // rows, so a 512-row atlas grows once.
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

// Null until SetDefault runs, which is why the cache functions test both slots before using them.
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
    // The info below keeps a pointer into this buffer, so the bytes must stay unchanged for as
    // long as the font is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1;  // font units to ems
    float sdfScale = 1; // font units to atlas pixels
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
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

// Marks the font unloaded and drops its glyphs first, so a failed reload leaves it unusable rather
// than half old. References handed out by GetGlyph end here; bitmaps already in the atlas stay.
bool Font::LoadFromMemory(std::vector<unsigned char> data, const std::string& name, std::string& error) {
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
    // Index 0 picks the first font of a collection; a negative offset means the data is no font
    // stb recognises.
    const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        error = "font file '" + name + "' is not a TrueType font";
        return false;
    }
    fingerprint_ = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : impl_->data)
        fingerprint_ = (fingerprint_ ^ c) * 1099511628211ull;
    // With 2048 units per em emScale is 1/2048, so an advance of 1024 units becomes 0.5 em;
    // sdfScale is then 48/2048.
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

// Glyph index 0 is the missing-glyph box, so it counts as absent. The fallback is not consulted.
bool Font::HasGlyph(std::uint32_t cp) const {
    return loaded_ && stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

// Returned references survive later insertions, since unordered_map does not move its elements
// when it rehashes. An unloaded font's empty glyph is not stored, so the same code point is looked
// up afresh after a load.
const Glyph& Font::GetGlyph(std::uint32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    static const Glyph kNone{};
    if (!loaded_) return kNone;
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    // Asking HasGlyph first keeps a code point that neither font has on this font's own
    // missing-glyph box. The copied glyph still names the fallback as its font, which Kerning
    // relies on.
    if (index == 0 && fallback_ && fallback_.get() != this && fallback_->HasGlyph(cp)) {
        const Glyph& g = fallback_->GetGlyph(cp);
        return glyphs_.emplace(cp, g).first->second;
    }
    const Glyph& g = Rasterise(cp, index);
    return glyphs_.emplace(cp, g).first->second;
}

// Keyed by glyph index, so code points that map to the same glyph share one bitmap. A glyph that
// found no room is stored too and is not tried again.
const Glyph& Font::Rasterise(std::uint32_t /*cp*/, int index) {
    if (auto it = byIndex_.find(index); it != byIndex_.end()) return it->second;
    Glyph g = NewGlyph(index);

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge is stored as 128 and each pixel of distance changes it by 16, so 8 pixels outside,
    // the full padding, reaches 128 - 16 * 8 = 0. kSdfPixelsPerAlpha in the header depends on the
    // same 16.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl_->info, impl_->sdfScale, index, kSdfPadding, 128, 16.f, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as a space, gives null here and keeps only its advance.
    if (sdf && w > 0 && h > 0) PlaceBitmap(g, sdf, w, h, xoff, yoff);
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return byIndex_.emplace(index, g).first->second;
}

// Takes the advance from the font itself, so cached glyphs need only their bitmap and offsets in
// the file.
Glyph Font::NewGlyph(int index) const {
    Glyph g;
    g.font = this;
    g.glyphIndex = index;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * impl_->emScale;
    return g;
}

// Guards indices read from a cache file before they reach stb.
bool Font::ValidGlyphIndex(int index) const { return loaded_ && index >= 0 && index < impl_->info.numGlyphs; }

void Font::PlaceBitmap(Glyph& g, const unsigned char* sdf, int w, int h, int xoff, int yoff) {
    {
        GlyphAtlas& atlas = SharedAtlas();
        int ax = 0, ay = 0;
        if (atlas.Place(w, h, ax, ay)) {
            Texture2D& tex = *atlas.texture;
            // stb gives rows top first; the atlas keeps row 0 at the bottom.
            for (int row = 0; row < h; ++row) {
                // With ay 10 and h 3, source row 0 lands in atlas row 12 and row 2 in row 10.
                Color32* dst = tex.Data() + static_cast<std::size_t>(ay + h - 1 - row) * tex.width() + ax;
                const unsigned char* src = sdf + static_cast<std::size_t>(row) * w;
                for (int x = 0; x < w; ++x)
                    dst[x] = Color32{255, 255, 255, src[x]};
            }
            tex.MarkDirty({ax, ay, w, h});
            atlas.placed.push_back({this, g.glyphIndex, ax, ay, w, h, xoff, yoff});
            const float inv = 1.f / kSdfEmPixels;
            // stb measures y downwards from the baseline. With yoff -40 and h 50 the quad runs
            // from y0 = -10/48 to y1 = 40/48 em, padding included.
            g.x0 = static_cast<float>(xoff) * inv;
            g.x1 = static_cast<float>(xoff + w) * inv;
            g.y1 = static_cast<float>(-yoff) * inv;
            g.y0 = static_cast<float>(-(yoff + h)) * inv;
            const float tw = static_cast<float>(tex.width());
            // Columns can be normalised now because Grow never changes the width.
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
}

// Glyph indices mean something only within their own font, so a pair that mixes text with a
// fallback icon gets no kerning.
float Font::Kerning(const Glyph& a, const Glyph& b) const {
    if (!loaded_ || a.font != this || b.font != this) return 0;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, a.glyphIndex, b.glyphIndex)) *
           impl_->emScale;
}

namespace {

// The cache file: a header (magic, format, the distance fields' settings, both fonts'
// fingerprints, the glyph count), then per glyph its font (0 text, 1 icons), glyph index, size,
// offsets and rows top first, then an FNV-1a hash of everything before it. Little-endian.
constexpr CacheMagic kCacheMagic = {'S', 'M', 'G', 'L', 'Y', 'P', 'H', 'S'};
constexpr std::uint32_t kCacheFormat = 1;
// Bounds the memory reserved for a count read from the file, before its entries have been checked.
constexpr std::uint32_t kCacheMaxGlyphs = 8192;
constexpr int kCacheMaxSide = 1024;
constexpr const char* kCacheWhat = "glyph cache";

// One parsed entry. Its pixels stay in the file buffer, which must outlive the placing pass.
struct CachedGlyph {
    int slot, glyphIndex, w, h, xoff, yoff;
    std::size_t rows; // offset of the rows in the file
};

} // namespace

bool Font::GlyphCacheBehind() {
    const GlyphAtlas& atlas = SharedAtlas();
    return atlas.placed.size() != atlas.placedAtLastCacheIo;
}

bool Font::SaveGlyphCache(const std::string& path, std::string& error) {
    const Font* fonts[2] = {Default().get(), Icons().get()};
    if (!fonts[0] || !fonts[1]) {
        error = "the default fonts are not loaded";
        return false;
    }
    GlyphAtlas& atlas = SharedAtlas();
    CacheWriter w;
    w.U32(kCacheFormat);
    w.U32(kSdfEmPixels);
    w.U32(kSdfPadding);
    w.U64(fonts[0]->fingerprint());
    w.U64(fonts[1]->fingerprint());
    // The count is unknown until glyphs of other fonts have been skipped, so a zero holds its
    // place and is overwritten after the loop.
    const std::size_t countAt = w.bytes.size();
    w.U32(0);
    std::uint32_t count = 0;
    const Texture2D& tex = *atlas.texture;
    for (const GlyphAtlas::Placed& p : atlas.placed) {
        const int slot = p.font == fonts[0] ? 0 : p.font == fonts[1] ? 1 : -1;
        if (slot < 0) continue; // a font of a test or a demo: not the game's
        w.U8(static_cast<unsigned>(slot));
        w.U32(static_cast<std::uint32_t>(p.glyphIndex));
        w.U16(static_cast<unsigned>(p.w));
        w.U16(static_cast<unsigned>(p.h));
        // Offsets may be negative: -40 is stored as 65496, and the int16 cast in LoadGlyphCache
        // turns it back.
        w.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(p.xoff)));
        w.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(p.yoff)));
        for (int row = 0; row < p.h; ++row) {
            // Undoes the flip made by PlaceBitmap, so the file holds rows top first as that method
            // expects them.
            const Color32* src =
                tex.Data() + static_cast<std::size_t>(p.y + p.h - 1 - row) * tex.width() + p.x;
            for (int x = 0; x < p.w; ++x)
                w.U8(src[x].a);
        }
        ++count;
    }
    // Low byte first, like the rest of the file: 300 becomes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        w.bytes[countAt + i] = static_cast<unsigned char>((count >> (8 * i)) & 0xff);
    if (!WriteCacheFile(path, kCacheMagic, kCacheWhat, w.bytes, error)) return false;
    atlas.placedAtLastCacheIo = atlas.placed.size();
    return true;
}

// Works in two passes: the whole file is parsed and checked, and only then is anything placed, so
// a rejected file leaves the atlas and fonts untouched.
bool Font::LoadGlyphCache(const std::string& path, std::string& error) {
    Font* fonts[2] = {Default().get(), Icons().get()};
    if (!fonts[0] || !fonts[1]) {
        error = "the default fonts are not loaded";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!ReadCacheFile(path, kCacheMagic, kCacheWhat, bytes, error)) return false;
    const auto damaged = [&](const std::string& why) {
        error = "the glyph cache '" + path + "' " + why;
        return false;
    };
    CacheReader r{bytes};
    // The reads must follow the order in which SaveGlyphCache writes; || keeps them left to right.
    if (r.U32() != kCacheFormat || r.U32() != kSdfEmPixels || r.U32() != kSdfPadding)
        return damaged("is of another format");
    if (r.U64() != fonts[0]->fingerprint() || r.U64() != fonts[1]->fingerprint())
        return damaged("was made from other font files");
    const std::uint32_t count = r.U32();
    if (count > kCacheMaxGlyphs) return damaged("is damaged");
    std::vector<CachedGlyph> glyphs;
    glyphs.reserve(count);
    for (std::uint32_t i = 0; i < count && r.ok; ++i) {
        CachedGlyph g{};
        g.slot = static_cast<int>(r.U8());
        g.glyphIndex = static_cast<int>(r.U32());
        g.w = static_cast<int>(r.U16());
        g.h = static_cast<int>(r.U16());
        g.xoff = static_cast<std::int16_t>(r.U16());
        g.yoff = static_cast<std::int16_t>(r.U16());
        g.rows = r.at;
        // The order matters: slot is tested before it indexes fonts. An index too large for int
        // turns negative and is refused by ValidGlyphIndex.
        const bool plausible = r.ok && g.slot <= 1 && fonts[g.slot]->ValidGlyphIndex(g.glyphIndex) &&
                               g.w > 0 && g.h > 0 && g.w <= kCacheMaxSide && g.h <= kCacheMaxSide;
        if (!plausible || !r.Has(static_cast<std::size_t>(g.w) * g.h)) return damaged("is damaged");
        r.at += static_cast<std::size_t>(g.w) * g.h;
        glyphs.push_back(g);
    }
    if (!r.AtEnd()) return damaged("is damaged");

    for (const CachedGlyph& c : glyphs) {
        Font& font = *fonts[c.slot];
        // Keeps a glyph that text already asked for where it is, and skips a repeated entry in the
        // file.
        if (font.byIndex_.count(c.glyphIndex)) continue;
        Glyph g = font.NewGlyph(c.glyphIndex);
        font.PlaceBitmap(g, bytes.data() + c.rows, c.w, c.h, c.xoff, c.yoff);
        // Only the index map is filled; GetGlyph adds the code point when text first asks and
        // Rasterise returns this entry.
        font.byIndex_.emplace(c.glyphIndex, g);
    }
    SharedAtlas().placedAtLastCacheIo = SharedAtlas().placed.size();
    return true;
}

// Growth resizes this same texture object, so holders keep a valid pointer and learn of the change
// through AtlasVersion.
TexturePtr Font::Atlas() { return SharedAtlas().texture; }
std::uint32_t Font::AtlasVersion() { return SharedAtlas().version; }

const FontPtr& Font::Default() { return DefaultSlot(); }
void Font::SetDefault(FontPtr f) { DefaultSlot() = std::move(f); }
const FontPtr& Font::Icons() { return IconSlot(); }
void Font::SetIcons(FontPtr f) { IconSlot() = std::move(f); }

// The slots change only once both files have loaded, so a failure leaves the earlier defaults in
// place.
bool Font::LoadDefaults(std::string& error) {
    auto text = FromFile(AssetPath("fonts/Comfortaa-Bold.ttf"), error);
    if (!text) return false;
    auto icons = FromFile(AssetPath("fonts/fontawesome-webfont.ttf"), error);
    if (!icons) return false;
    // Set before the font is published: GetGlyph remembers its answers, so a code point asked for
    // earlier would keep its missing-glyph box.
    text->SetFallback(icons);
    SetDefault(text);
    SetIcons(icons);
    return true;
}

} // namespace engine
