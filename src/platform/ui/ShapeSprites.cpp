#include "platform/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
    };
    std::vector<Page> pages;
    std::map<std::string, SpritePtr> cache;
    std::uint32_t version = 1;

    // A shape placed on its page and made so far up to row `row`.
    struct Started {
        TexturePtr texture;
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
        t.Fill({255, 255, 255, 0});
        std::copy(old.begin(), old.end(), t.Pixels().begin()); // rows 0.. keep their place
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

    // Reserves w x h texels plus a one-texel gutter; returns the page and the inner origin.
    Page* Place(int w, int h, int& ox, int& oy) {
        const int W = w + 2, H = h + 2;
        if (W > kPageSize || H > kPageSize) return nullptr;
        Page* best = nullptr;
        int bx = 0, by = 0;
        for (Page& p : pages) {
            int x = 0, y = 0;
            if (Find(p, W, H, x, y) && (!best || y < by)) {
                best = &p;
                bx = x;
                by = y;
            }
        }
        if (!best) {
            best = &NewPage();
            bx = by = 0;
        }
        Raise(*best, bx, W, by + H);
        Grow(*best, by + H);
        ox = bx + 1;
        oy = by + 1;
        return best;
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

// Draws a w x h shape (pixel centre (x, y) -> colour, y up from the bottom) into the atlas, copies
// its edge texels into the gutter so bilinear sampling never picks up a neighbour, and makes
// the sprite. Under MakeWanted's budget it draws the rows the budget allows and gives none until
// the last row is drawn.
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
        Pages::Page* page = s.Place(w, h, ox, oy);
        if (!page) return nullptr;
        st = s.started.emplace(key, Pages::Started{page->texture, ox, oy, w, h, border, pixel}).first;
    }
    Pages::Started& d = st->second;
    Texture2D& tex = *d.texture;
    auto at = [&](int x, int y) -> Color32& {
        return tex.Data()[static_cast<std::size_t>(d.oy + y) * tex.width() + (d.ox + x)];
    };
    for (; d.row < d.h && s.budget != 0; ++d.row) {
        for (int x = 0; x < d.w; ++x)
            at(x, d.row) = d.pixel(F(x) + 0.5f, F(d.row) + 0.5f);
        if (s.budget > 0) s.budget = std::max(0L, s.budget - d.w);
    }
    if (d.row < d.h) return nullptr;
    for (int y = -1; y <= d.h; ++y)
        for (int x = -1; x <= d.w; ++x)
            if (x < 0 || y < 0 || x >= d.w || y >= d.h)
                at(x, y) = at(std::clamp(x, 0, d.w - 1), std::clamp(y, 0, d.h - 1));
    tex.MarkDirty({d.ox - 1, d.oy - 1, d.w + 2, d.h + 2});
    auto sprite = Sprite::Create(d.texture, {static_cast<float>(d.ox), static_cast<float>(d.oy),
                                             static_cast<float>(d.w), static_cast<float>(d.h)});
    sprite->border = d.border;
    sprite->name = key;
    s.cache.emplace(key, sprite);
    s.started.erase(st);
    return sprite;
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), for a one
// pixel wide anti-aliased edge.
float Coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

float RoundedBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(px - cx) - (hw - r);
    const float qy = std::fabs(py - cy) - (hh - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

Color32 White(float a) {
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255))};
}

std::string Key(const char* kind, std::initializer_list<double> values) {
    std::string k = kind;
    char buf[32];
    for (double v : values) {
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
    const float c = F(size) * 0.5f, hw = c - 1.f, r = F(radius), o = F(outline);
    return Make(Key("rrect", {double(radius), double(outline)}), size, size, {F(b), F(b), F(b), F(b)},
                [=](float px, float py) {
                    float a = Coverage(RoundedBoxDistance(px, py, c, c, hw, hw, r));
                    if (o > 0)
                        a -=
                            Coverage(RoundedBoxDistance(px, py, c, c, hw - o, hw - o, std::max(r - o, 0.5f)));
                    return White(a);
                });
}

SpritePtr ShapeSprites::SoftShadow(int radius, int blur) {
    radius = std::clamp(radius, 0, 200);
    blur = std::clamp(blur, 1, 100);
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
                    return White(Coverage(d - (r - 0.5f)) - Coverage(d - (r - 0.5f - th)));
                });
}

SpritePtr ShapeSprites::Star(int diameter, int points, float inner) {
    diameter = std::clamp(diameter, 4, 1000);
    points = std::clamp(points, 3, 16);
    inner = std::clamp(inner, 0.1f, 1.f);
    const float c = F(diameter) * 0.5f, R = c - 1.f;
    std::vector<Vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        const float a = glm::radians(90.f + 180.f * F(i) / F(points));
        const float rr = (i % 2 == 0) ? R : R * inner;
        poly.push_back({c + std::cos(a) * rr, c + std::sin(a) * rr});
    }
    auto inside = [poly](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
            const Vec2 &a = poly[i], &b = poly[j];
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
                    return White(F(hits) / 16.f);
                });
}

SpritePtr ShapeSprites::VerticalGradient(Color top, Color bottom, int height) {
    height = std::clamp(height, 2, 1000);
    const float h = F(height);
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
                    const float turn = (std::atan2(dy, dx) / (2.f * 3.14159265f) + 0.5f) * n;
                    const float f = turn - std::floor(turn); // 0..1 across one ray and its gap
                    // Soft-edged wedges over half of each period, fading with distance.
                    const float edge = 0.5f * (1.f / std::max(dist * r * 6.28318f / n, 1.f));
                    const float wedge =
                        std::clamp((0.25f - std::fabs(f - 0.25f)) / std::max(edge, 0.02f) + 0.5f, 0.f, 1.f);
                    const float fade = (1.f - dist) * (1.f - dist);
                    return White(wedge * fade);
                });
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

int ShapeSprites::PageCount() { return static_cast<int>(Store().pages.size()); }

std::uint32_t ShapeSprites::LayoutVersion() { return Store().version; }

} // namespace engine
