/*
 * Implements the CPU image and the bookkeeping its GPU mirror relies on. Writes go through
 * MarkDirty, which clips the rectangle to the image, merges it into the pending one and raises the
 * content version. TakeDirtyRect hands over that pending rectangle and empties it, so each change
 * is reported once.
 */
#include "platform/resources/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/ResourceSerials.h"

namespace engine {

IntRect IntRect::Union(const IntRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    // The result is the bounding box, gap included: single texels at x 0 and x 9 of one row give a
    // rectangle 10 wide.
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

IntRect IntRect::Intersect(const IntRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that merely touch share no texel and give the empty rectangle.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format),
      serial_(ResourceSerials::Textures().Next()),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32{0, 0, 0, 255}) {
    MarkAllDirty();
}

Texture2D::~Texture2D() { ResourceSerials::Textures().Release(serial_); }

Color32 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // RGB24 images still store four channels, so alpha is forced to opaque here.
    if (format_ == TextureFormat::RGB24) c.a = 255;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    MarkDirty({x, y, 1, 1});
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres lie at half steps: with width 4, u = 0.5 gives fx = 1.5, an even blend of
    // texels 1 and 2. At u = 0 the left neighbour is -1, which GetPixel clamps to 0; wrapMode
    // plays no part.
    const float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const Color a = GetPixel(x0, y0).ToColor(), b = GetPixel(x0 + 1, y0).ToColor();
    const Color c = GetPixel(x0, y0 + 1).ToColor(), d = GetPixel(x0 + 1, y0 + 1).ToColor();
    return Color::Lerp(Color::Lerp(a, b, tx), Color::Lerp(c, d, tx), ty);
}

void Texture2D::Fill(Color32 c) {
    if (format_ == TextureFormat::RGB24) c.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), c);
    MarkAllDirty();
}

void Texture2D::SetPixels(const std::vector<Color32>& pixels) {
    // A list of another size is ignored and nothing is marked.
    if (pixels.size() != pixels_.size()) return;
    pixels_ = pixels;
    MarkAllDirty();
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{0, 0, 0, 255});
    ++storageVersion_;
    // The pending rectangle was clipped to the old size and could reach past a smaller image, so
    // it is dropped before everything is marked.
    dirty_ = {};
    MarkAllDirty();
}

void Texture2D::MarkDirty(const IntRect& r) {
    const IntRect clipped = r.Intersect({0, 0, width_, height_});
    if (clipped.Empty()) return;
    dirty_ = dirty_.Union(clipped);
    ++contentVersion_;
}

IntRect Texture2D::TakeDirtyRect() {
    const IntRect r = dirty_;
    dirty_ = {};
    return r;
}

std::vector<std::uint64_t> Texture2D::TakeReleasedSerials() {
    return ResourceSerials::Textures().TakeReleased();
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    // An empty rect means the whole texture. The size is read here because the pointer is moved
    // away next.
    if (texture && (rect.width <= 0 || rect.height <= 0))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

} // namespace engine
