#include "platform/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/CacheFile.h"

namespace engine {

namespace {

constexpr int kPageSize = 1024; // a page's width, and the height it grows to at most
constexpr int kPageRows = 128;  // a page starts this high and grows by as many rows at a time

// Pages packed along a skyline: each shape goes where its bottom is lowest over the pages made
// so far (then leftmost), so small shapes fill the gaps beside tall ones. A page keeps its width
// and grows in height, keeping its texels where they are (row 0 at the bottom), so a sprite's
// rectangle in texels holds for good; its texture coordinates change with the page's height, so
// growing moves LayoutVersion on and the images on the page build their geometry again. A shape
// that fits no page of full height goes to a new page.
struct Pages {
    struct Segment {
        int x = 0, width = 0, top = 0; // the skyline over [x, x + width) stands at top
    };
    struct Page {
        TexturePtr texture;
        std::vector<Segment> skyline{{0, kPageSize, 0}};
        int reserved = 0; // rows that placed shapes reach
    };
    std::vector<Page> pages;
    std::map<std::string, SpritePtr> cache;
    // Every shape made, in making order: what the shape cache holds.
    std::vector<SpritePtr> made;
    std::size_t madeAtLastCacheIo = 0;
    std::size_t startUp = SIZE_MAX; // how many of made are start-up's (EndStartUp)
    std::size_t ToKeep() const { return std::min(made.size(), startUp); }
    std::uint32_t version = 1;

    // A shape placed on its page and made so far up to row `row`.
    struct Started {
        int page = 0;
        int ox = 0, oy = 0, w = 0, h = 0;
        Vec4 border;
        std::function<Color32(float, float)> pixel;
        int row = 0;
    };
    std::map<std::string, Started> started;
    std::deque<std::function<SpritePtr()>> wanted;
    long budget = -1; // texels left to make while the wanted shapes are made; < 0: no limit

    Page& NewPage() {
        Page p;
        p.texture = std::make_shared<Texture2D>(kPageSize, kPageRows);
        p.texture->name = "ui-shapes-" + std::to_string(pages.size());
        p.texture->Fill({255, 255, 255, 0});
        pages.push_back(p);
        return pages.back();
    }

    // Makes the page at least height texels high, in whole steps of kPageRows.
    void Grow(Page& p, int height) {
        Texture2D& t = *p.texture;
        if (height <= t.height()) return;
        const int h = std::min(kPageSize, (height + kPageRows - 1) / kPageRows * kPageRows);
        std::vector<Color32> old = std::move(t.Pixels());
        t.Resize(kPageSize, h);
        // Rows 0.. keep their place; the new rows above them are clear.
        const auto kept = std::copy(old.begin(), old.end(), t.Pixels().begin());
        std::fill(kept, t.Pixels().end(), Color32{255, 255, 255, 0});
        t.MarkAllDirty();
        ++version;
    }

    // The lowest place for W x H on the page (then the leftmost): false when none is left.
    static bool Find(const Page& p, int W, int H, int& bx, int& by) {
        bool found = false;
        for (std::size_t i = 0; i < p.skyline.size(); ++i) {
            const int x = p.skyline[i].x;
            if (x + W > kPageSize) break;
            int y = 0;
            for (std::size_t j = i; j < p.skyline.size() && p.skyline[j].x < x + W; ++j)
                y = std::max(y, p.skyline[j].top);
            if (y + H > kPageSize || (found && y >= by)) continue;
            bx = x;
            by = y;
            found = true;
        }
        return found;
    }

    // Raises the skyline over [x, x + W) to top.
    static void Raise(Page& p, int x, int W, int top) {
        std::vector<Segment> next;
        for (const Segment& s : p.skyline) {
            const int end = s.x + s.width;
            if (end <= x || s.x >= x + W) {
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, x - s.x, s.top});
            if (next.empty() || next.back().x + next.back().width <= x) next.push_back({x, W, top});
            if (end > x + W) next.push_back({x + W, end - (x + W), s.top});
        }
        p.skyline.clear();
        for (const Segment& s : next) // neighbours at the same height become one
            if (!p.skyline.empty() && p.skyline.back().top == s.top)
                p.skyline.back().width += s.width;
            else
                p.skyline.push_back(s);
    }

    // Reserves w x h texels plus a one-texel gutter; returns the page's number and the inner
    // origin, or -1. A page grows to hold it, unless grow is false (GrowToReserved then does it).
    int Place(int w, int h, int& ox, int& oy, bool grow = true) {
        const int W = w + 2, H = h + 2;
        if (W > kPageSize || H > kPageSize) return -1;
        int best = -1;
        int bx = 0, by = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            int x = 0, y = 0;
            if (Find(pages[i], W, H, x, y) && (best < 0 || y < by)) {
                best = static_cast<int>(i);
                bx = x;
                by = y;
            }
        }
        if (best < 0) {
            NewPage();
            best = static_cast<int>(pages.size()) - 1;
            bx = by = 0;
        }
        Page& page = pages[static_cast<std::size_t>(best)];
        Raise(page, bx, W, by + H);
        page.reserved = std::max(page.reserved, by + H);
        if (grow) Grow(page, page.reserved);
        ox = bx + 1;
        oy = by + 1;
        return best;
    }

    // Each page grown at once to what was placed on it.
    void GrowToReserved() {
        for (Page& p : pages)
            Grow(p, p.reserved);
    }
};

// Never destroyed: a texture outliving the engine's texture registry at exit would report its
// release into a destroyed list.
Pages& Store() {
    static Pages* s = new Pages;
    return *s;
}

Color32 Pack(Color c) { return Color32::From(c); }

float F(int v) { return static_cast<float>(v); }

// Has fill(at) write the texels of a w x h shape placed on a page at (ox, oy) through at(x, y)
// (y up from the bottom), copies its edge texels into the gutter so bilinear sampling never
// picks up a neighbour, and makes the sprite.
template <class Fill>
SpritePtr Finish(const std::string& key, int page, int ox, int oy, int w, int h, Vec4 border, Fill&& fill) {
    Pages& s = Store();
    const TexturePtr& texture = s.pages[static_cast<std::size_t>(page)].texture;
    Texture2D& tex = *texture;
    auto at = [&](int x, int y) -> Color32& {
        return tex.Data()[static_cast<std::size_t>(oy + y) * tex.width() + (ox + x)];
    };
    fill(at);
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            if (x < 0 || y < 0 || x >= w || y >= h)
                at(x, y) = at(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    tex.MarkDirty({ox - 1, oy - 1, w + 2, h + 2});
    auto sprite = Sprite::Create(texture, {static_cast<float>(ox), static_cast<float>(oy),
                                           static_cast<float>(w), static_cast<float>(h)});
    sprite->border = border;
    sprite->name = key;
    s.cache.emplace(key, sprite);
    s.made.push_back(sprite);
    return sprite;
}

// Draws a w x h shape (pixel centre (x, y) -> colour, y up from the bottom) into the atlas and
// makes its sprite. Under MakeWanted's budget it draws the rows the budget allows and gives none
// until the last row is drawn.
SpritePtr Make(const std::string& key, int w, int h, Vec4 border,
               const std::function<Color32(float, float)>& pixel) {
    Pages& s = Store();
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto st = s.started.find(key);
    if (st == s.started.end()) {
        if (s.budget == 0) return nullptr;
        w = std::max(w, 1);
        h = std::max(h, 1);
        int ox = 0, oy = 0;
        const int page = s.Place(w, h, ox, oy);
        if (page < 0) return nullptr;
        st = s.started.emplace(key, Pages::Started{page, ox, oy, w, h, border, pixel}).first;
    }
    Pages::Started& d = st->second;
    Texture2D& tex = *s.pages[static_cast<std::size_t>(d.page)].texture;
    for (; d.row < d.h && s.budget != 0; ++d.row) {
        Color32* row = tex.Data() + static_cast<std::size_t>(d.oy + d.row) * tex.width() + d.ox;
        for (int x = 0; x < d.w; ++x)
            row[x] = d.pixel(F(x) + 0.5f, F(d.row) + 0.5f);
        if (s.budget > 0) s.budget = std::max(0L, s.budget - d.w);
    }
    if (d.row < d.h) return nullptr;
    const Pages::Started done = std::move(d);
    s.started.erase(st);
    // Every row is drawn: what is left is the gutter and the sprite.
    return Finish(key, done.page, done.ox, done.oy, done.w, done.h, done.border, [](auto&) {});
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), for a one
// pixel wide anti-aliased edge.
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// Signed distance to a box with half sizes hw and hh and corner radius r. It measures from an
// inner box shrunk by r, then subtracts r. With half sizes 10 and r 4, the point 10 right of the
// centre gives 4 - 4 = 0, on the edge, and the centre gives -6 - 4 = -10.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

Color32 White(float a) {
    // Clamping comes first because callers pass differences of coverages; 0.5 becomes 128 after
    // rounding.
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255))};
}

std::string Key(const char* kind, std::initializer_list<double> values) {
    std::string k = kind;
    char buf[32];
    for (double v : values) {
        // Four significant digits hold whole numbers up to 1000 exactly. Fractions that agree to
        // four digits share a key, and so a sprite. A ring of 64 by 4 becomes "ring:64:4".
        std::snprintf(buf, sizeof buf, ":%.4g", v);
        k += buf;
    }
    return k;
}

} // namespace

SpritePtr ShapeSprites::RoundedRect(int radius, int outline) {
    radius = std::clamp(radius, 1, 200);
    outline = std::clamp(outline, 0, radius);
    const int b = radius + 2;   // border covers the curve and its edge pixel
    const int size = 2 * b + 2; // two texels of straight middle to stretch
    // hw stops one texel short of the sprite's edge, so the outermost texels stay clear. Radius 8
    // gives b 10, size 22, c 11 and hw 10.
    const float c = F(size) * 0.5f, hw = c - 1.f, r = F(radius), o = F(outline);
    return Make(Key("rrect", {double(radius), double(outline)}), size, size, {F(b), F(b), F(b), F(b)},
                [=](float px, float py) {
                    float a = Coverage(RoundedBoxDistance(px, py, c, c, hw, hw, r));
                    // Cuts out a smaller box with the same corner centres, which leaves a band of
                    // even width. Outline 2 on radius 8 removes a box of half size 8 and radius 6.
                    // Outline 0 keeps the shape filled.
                    if (o > 0)
                        a -=
                            Coverage(RoundedBoxDistance(px, py, c, c, hw - o, hw - o, std::max(r - o, 0.5f)));
                    return White(a);
                });
}

SpritePtr ShapeSprites::SoftShadow(int radius, int blur) {
    radius = std::clamp(radius, 0, 200);
    blur = std::clamp(blur, 1, 100);
    // Room for the corner, the falloff of 2 * blur and one clear texel. Radius 8 and blur 4 give b
    // 17, size 36 and hw 9.
    const int b = radius + 2 * blur + 1;
    const int size = 2 * b + 2;
    const float bl = F(blur), r = F(radius);
    const float c = F(size) * 0.5f, hw = c - 2.f * bl - 1.f;
    return Make(Key("shadow", {double(radius), double(blur)}), size, size, {F(b), F(b), F(b), F(b)},
                [=](float px, float py) {
                    const float d = RoundedBoxDistance(px, py, c, c, hw, hw, r);
                    // A smooth falloff from full inside the shape to nothing 2 * blur outside.
                    const float t = std::clamp((d + bl) / (3.f * bl), 0.f, 1.f);
                    return White(1.f - t * t * (3 - 2 * t));
                });
}

SpritePtr ShapeSprites::Circle(int diameter) {
    diameter = std::clamp(diameter, 2, 1000);
    const float r = F(diameter) * 0.5f;
    return Make(Key("circle", {double(diameter)}), diameter, diameter, {}, [=](float px, float py) {
        const float dx = px - r, dy = py - r;
        // The edge sits half a texel inside the sprite so its soft rim fits. For diameter 64,
        // alpha is 1 at distance 31, 0.5 at 31.5 and 0 at 32.
        return White(Coverage(std::sqrt(dx * dx + dy * dy) - (r - 0.5f)));
    });
}

SpritePtr ShapeSprites::Ring(int diameter, int thickness) {
    diameter = std::clamp(diameter, 2, 1000);
    thickness = std::clamp(thickness, 1, diameter / 2);
    const float r = F(diameter) * 0.5f, th = F(thickness);
    return Make(Key("ring", {double(diameter), double(thickness)}), diameter, diameter, {},
                [=](float px, float py) {
                    const float dx = px - r, dy = py - r;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // Outer disc minus inner disc: diameter 64 and thickness 4 leave a band from
                    // 27.5 to 31.5.
                    return White(Coverage(d - (r - 0.5f)) - Coverage(d - (r - 0.5f - th)));
                });
}

SpritePtr ShapeSprites::Star(int diameter, int points, float inner) {
    diameter = std::clamp(diameter, 4, 1000);
    points = std::clamp(points, 3, 16);
    inner = std::clamp(inner, 0.1f, 1.f);
    const float c = F(diameter) * 0.5f, R = c - 1.f;
    std::vector<Vec2> poly;
    // Corners alternate between the outer and inner radius, starting straight up; five points give
    // ten corners 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::radians(90.f + 180.f * F(i) / F(points));
        const float rr = (i % 2 == 0) ? R : R * inner;
        poly.push_back({c + std::cos(a) * rr, c + std::sin(a) * rr});
    }
    auto inside = [poly](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const Vec2 &a = poly[i], &b = poly[j];
            // Even-odd test: each edge crossed to the right of the point flips the result. The
            // first condition also rules out level edges, so the division never meets zero.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    return Make(Key("star", {double(diameter), double(points), double(inner)}), diameter, diameter, {},
                [=](float px, float py) {
                    // 4x4 samples per texel for a smooth edge.
                    int hits = 0;
                    for (int sy = 0; sy < 4; ++sy)
                        for (int sx = 0; sx < 4; ++sx)
                            if (inside(px - 0.5f + (F(sx) + 0.5f) / 4.f, py - 0.5f + (F(sy) + 0.5f) / 4.f))
                                ++hits;
                    // The share of the 16 samples inside becomes alpha, so 8 hits give 0.5.
                    return White(F(hits) / 16.f);
                });
}

SpritePtr ShapeSprites::VerticalGradient(Color top, Color bottom, int height) {
    height = std::clamp(height, 2, 1000);
    const float h = F(height);
    // Four texels of width are enough because the colour varies only with height. Sampling at
    // texel centres means a height of 100 runs from 0.005 to 0.995, just short of the pure end
    // colours.
    return Make(
        Key("vgrad", {top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a, double(height)}), 4,
        height, {}, [=](float, float py) { return Pack(Color::Lerp(bottom, top, py / h)); });
}

SpritePtr ShapeSprites::HorizontalGradient(Color left, Color right, int width) {
    width = std::clamp(width, 2, 1000);
    const float w = F(width);
    return Make(
        Key("hgrad", {left.r, left.g, left.b, left.a, right.r, right.g, right.b, right.a, double(width)}),
        width, 4, {}, [=](float px, float) { return Pack(Color::Lerp(left, right, px / w)); });
}

SpritePtr ShapeSprites::RadialGradient(Color innerColor, Color outerColor, int diameter) {
    diameter = std::clamp(diameter, 2, 1000);
    const float r = F(diameter) * 0.5f;
    return Make(Key("rgrad", {innerColor.r, innerColor.g, innerColor.b, innerColor.a, outerColor.r,
                              outerColor.g, outerColor.b, outerColor.a, double(diameter)}),
                diameter, diameter, {}, [=](float px, float py) {
                    const float dx = px - r, dy = py - r;
                    // The ratio reaches 1 on the circle touching the sides; the corners lie beyond
                    // it and are still coloured, not cut away.
                    return Pack(Color::Lerp(innerColor, outerColor, std::sqrt(dx * dx + dy * dy) / r));
                });
}

SpritePtr ShapeSprites::Rays(int count, int diameter) {
    count = std::clamp(count, 2, 64);
    diameter = std::clamp(diameter, 8, 1000);
    const float r = F(diameter) * 0.5f, n = F(count);
    return Make(Key("rays", {double(count), double(diameter)}), diameter, diameter, {},
                [=](float px, float py) {
                    const float dx = px - r, dy = py - r;
                    const float dist = std::sqrt(dx * dx + dy * dy) / r;
                    if (dist >= 1.f) return White(0);
                    // Maps the angle to 0..n, so each whole number begins a new ray; 12 rays
                    // repeat every 30 degrees, 15 of them lit.
                    const float turn = (std::atan2(dy, dx) / (2.f * 3.14159265f) + 0.5f) * n;
                    const float f = turn - std::floor(turn); // 0..1 across one ray and its gap
                    // Soft-edged wedges over half of each period, fading with distance.
                    const float edge = 0.5f * (1.f / std::max(dist * r * 6.28318f / n, 1.f));
                    // The wedge covers f from 0 to 0.5 and is brightest around 0.25; its value is
                    // 0.5 exactly at both borders.
                    const float wedge =
                        std::clamp((0.25f - std::fabs(f - 0.25f)) / std::max(edge, 0.02f) + 0.5f, 0.f, 1.f);
                    // Squared falloff: halfway out, a quarter of the brightness is left.
                    const float fade = (1.f - dist) * (1.f - dist);
                    return White(wedge * fade);
                });
}

namespace {

// The cache file's body: the format, the shape count, then per shape its key, size, nine-slice
// border and texels (rows bottom first): alpha alone for a white shape, else RGBA.
constexpr CacheMagic kCacheMagic = {'S', 'M', 'S', 'H', 'A', 'P', 'E', 'S'};
// Moves on with any change to how a shape is drawn, so a cache of older drawings is not used.
constexpr std::uint32_t kCacheFormat = 1;
constexpr std::uint32_t kCacheMaxShapes = 4096;
constexpr const char* kCacheWhat = "shape cache";

enum : unsigned { kWhiteTexels = 0, kColourTexels = 1 };

struct CachedShape {
    std::string key;
    int w, h;
    Vec4 border;
    unsigned texels;
    std::size_t at; // offset of the texels in the body
};

} // namespace

bool ShapeSprites::SaveCache(const std::string& path, std::string& error) {
    Pages& s = Store();
    CacheWriter w;
    w.U32(kCacheFormat);
    const std::size_t keep = s.ToKeep();
    w.U32(static_cast<std::uint32_t>(keep));
    for (std::size_t i = 0; i < keep; ++i) {
        const SpritePtr& sprite = s.made[i];
        const Texture2D& tex = *sprite->texture;
        const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
        const int sw = static_cast<int>(sprite->rect.width), sh = static_cast<int>(sprite->rect.height);
        const auto texel = [&](int x, int y) {
            return tex.Data()[static_cast<std::size_t>(y0 + y) * tex.width() + (x0 + x)];
        };
        bool white = true;
        for (int y = 0; y < sh && white; ++y)
            for (int x = 0; x < sw && white; ++x) {
                const Color32 c = texel(x, y);
                white = c.r == 255 && c.g == 255 && c.b == 255;
            }
        w.Text(sprite->name);
        w.U16(static_cast<unsigned>(sw));
        w.U16(static_cast<unsigned>(sh));
        for (int i = 0; i < 4; ++i)
            w.F32(sprite->border[i]);
        w.U8(white ? kWhiteTexels : kColourTexels);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const Color32 c = texel(x, y);
                if (!white) {
                    w.U8(c.r);
                    w.U8(c.g);
                    w.U8(c.b);
                }
                w.U8(c.a);
            }
    }
    if (!WriteCacheFile(path, kCacheMagic, kCacheWhat, w.bytes, error)) return false;
    s.madeAtLastCacheIo = keep;
    return true;
}

bool ShapeSprites::LoadCache(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!ReadCacheFile(path, kCacheMagic, kCacheWhat, bytes, error)) return false;
    const auto refused = [&](const std::string& why) {
        error = "the shape cache '" + path + "' " + why;
        return false;
    };
    CacheReader r{bytes};
    if (r.U32() != kCacheFormat) return refused("is of another format");
    const std::uint32_t count = r.U32();
    if (count > kCacheMaxShapes) return refused("is damaged");
    std::vector<CachedShape> shapes;
    shapes.reserve(count);
    for (std::uint32_t i = 0; i < count && r.ok; ++i) {
        CachedShape c{};
        c.key = r.Text();
        c.w = static_cast<int>(r.U16());
        c.h = static_cast<int>(r.U16());
        for (int k = 0; k < 4; ++k)
            c.border[k] = r.F32();
        c.texels = r.U8();
        c.at = r.at;
        const std::size_t size = static_cast<std::size_t>(c.w) * c.h * (c.texels == kWhiteTexels ? 1 : 4);
        const bool plausible = r.ok && !c.key.empty() && c.w > 0 && c.h > 0 && c.w + 2 <= kPageSize &&
                               c.h + 2 <= kPageSize && c.texels <= kColourTexels;
        if (!plausible || !r.Has(size)) return refused("is damaged");
        r.at += size;
        shapes.push_back(std::move(c));
    }
    if (!r.AtEnd()) return refused("is damaged");

    // Placed first and each page grown once, then filled: growing a page copies what it holds.
    Pages& s = Store();
    struct Spot {
        const CachedShape* shape;
        int page, x, y;
    };
    std::vector<Spot> spots;
    std::set<std::string> placed;
    for (const CachedShape& c : shapes) {
        if (s.cache.count(c.key) || !placed.insert(c.key).second) continue;
        Spot spot{&c, 0, 0, 0};
        spot.page = s.Place(c.w, c.h, spot.x, spot.y, false);
        if (spot.page >= 0) spots.push_back(spot);
    }
    s.GrowToReserved();
    for (const Spot& spot : spots) {
        const CachedShape& c = *spot.shape;
        const unsigned char* p = bytes.data() + c.at;
        Finish(c.key, spot.page, spot.x, spot.y, c.w, c.h, c.border, [&](auto& at) {
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    if (c.texels == kWhiteTexels) {
                        at(x, y) = {255, 255, 255, *p++};
                    } else {
                        at(x, y) = {p[0], p[1], p[2], p[3]};
                        p += 4;
                    }
        });
    }
    s.madeAtLastCacheIo = s.made.size();
    return true;
}

bool ShapeSprites::CacheBehind() { return Store().ToKeep() != Store().madeAtLastCacheIo; }

void ShapeSprites::EndStartUp() { Store().startUp = Store().made.size(); }

void ShapeSprites::StartAfresh() {
    Pages& s = Store();
    s.pages.clear();
    s.cache.clear();
    s.made.clear();
    s.madeAtLastCacheIo = 0;
    s.startUp = SIZE_MAX;
    s.started.clear(); // their places were on the pages let go
    ++s.version;
}

void ShapeSprites::Want(std::function<SpritePtr()> shape) { Store().wanted.push_back(std::move(shape)); }

bool ShapeSprites::MakeWanted(int texels) {
    Pages& s = Store();
    s.budget = std::max(texels, 1);
    while (!s.wanted.empty()) {
        if (!s.wanted.front()() && s.budget == 0) break; // to be gone on with
        s.wanted.pop_front();                            // made (or one that cannot be: too big for a page)
    }
    s.budget = -1;
    return s.wanted.empty();
}

// Stays 0 until the first shape is drawn and never falls, because pages are not released.
int ShapeSprites::PageCount() { return static_cast<int>(Store().pages.size()); }

std::uint32_t ShapeSprites::LayoutVersion() { return Store().version; }

} // namespace engine
