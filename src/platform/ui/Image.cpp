/*
 * Turns a sprite and its display settings into the triangles the canvas draws. Setters only store
 * a value and mark the geometry stale; PopulateMesh later picks a builder by type, and each
 * builder maps the sprite's part of its texture onto the rectangle. Partial fills crop the picture
 * instead of squeezing it, either as one shorter quad or as a triangle fan around a centre. The
 * texture size used for a build is remembered, so a texture that changes size makes the geometry
 * outdated without any setter call.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(SpritePtr s) { SetShaping(sprite_, std::move(s)); }
void Image::SetType(Type t) { SetShaping(type_, t); }
void Image::SetFillMethod(FillMethod m) { SetShaping(fillMethod_, m); }
// The clamp keeps the origin a valid index into the four-entry tables in Filled. Horizontal and
// vertical fills test only for 1, so 2 and 3 act like 0 there.
void Image::SetFillOrigin(int o) { SetShaping(fillOrigin_, std::clamp(o, 0, 3)); }
void Image::SetFillClockwise(bool v) { SetShaping(fillClockwise_, v); }
void Image::SetFillAmount(float v) {
    // NaN (a ratio over a zero baseline) reads as empty rather than poisoning the geometry.
    const float clamped = v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f;
    // Compares after clamping, so a value that overshoots, such as 1.2 on a full bar, costs no
    // rebuild.
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) { SetShaping(fillCenter_, v); }
void Image::SetPreserveAspect(bool v) { SetShaping(preserveAspect_, v); }
// Sliced divides by this value, so it must stay above zero; with this argument order NaN also ends
// up as 0.01.
void Image::SetPixelsPerUnitMultiplier(float v) { SetShaping(pixelsPerUnitMultiplier_, std::max(0.01f, v)); }

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite_) return;
    // Collapsing both anchors to one point removes the parent's share of the size, so the size
    // delta set next is the whole size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta({sprite_->rect.width, sprite_->rect.height});
}

std::pair<int, int> Image::TextureSize() const {
    if (!sprite_ || !sprite_->texture) return {0, 0};
    return {sprite_->texture->width(), sprite_->texture->height()};
}

bool Image::GeometryOutdated() const { return TextureSize() != builtTextureSize_; }

void Image::UvRect(Vec2& uv0, Vec2& uv1) const {
    uv0 = {0, 0};
    uv1 = {1, 1};
    if (!sprite_ || !sprite_->texture) return;
    const float w = static_cast<float>(sprite_->texture->width());
    const float h = static_cast<float>(sprite_->texture->height());
    const Rect& r = sprite_->rect;
    uv0 = {r.x / w, r.y / h};
    uv1 = {(r.x + r.width) / w, (r.y + r.height) / h};
}

// Fits the sprite's proportions inside r and centres the result. A 200x100 sprite in a 100x100
// rectangle has aspect 2 against 1, so the height becomes 50 and y moves up by 25.
Rect Image::AspectRect(const Rect& r) const {
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = sprite_->rect.width / sprite_->rect.height;
    const float rectAspect = r.width / r.height;
    Rect out = r;
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

void Image::PopulateMesh(UiMeshBuilder& mb, const Rect& rect) {
    // Recorded before the early return, so an empty rectangle does not leave GeometryOutdated
    // reporting true afterwards.
    builtTextureSize_ = TextureSize();
    if (rect.width <= 0 || rect.height <= 0) return;
    switch (type_) {
    case Type::Simple:
        Simple(mb, AspectRect(rect));
        break;
    case Type::Sliced:
        // Sliced dereferences the sprite, so this test is also its precondition. Without borders
        // the quad stretches over the full rectangle, and preserveAspect has no effect for this
        // type.
        if (sprite_ && (sprite_->border.x > 0 || sprite_->border.y > 0 || sprite_->border.z > 0 ||
                        sprite_->border.w > 0))
            Sliced(mb, rect);
        else
            Simple(mb, rect);
        break;
    case Type::Filled:
        Filled(mb, AspectRect(rect));
        break;
    }
}

void Image::Simple(UiMeshBuilder& mb, Rect r) const {
    Vec2 uv0, uv1;
    UvRect(uv0, uv1);
    mb.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uv0, uv1);
}

void Image::Sliced(UiMeshBuilder& mb, const Rect& r) const {
    Vec2 uv0, uv1;
    UvRect(uv0, uv1);
    const float tw = static_cast<float>(sprite_->texture ? sprite_->texture->width() : 1);
    const float th = static_cast<float>(sprite_->texture ? sprite_->texture->height() : 1);
    const Vec4 b = sprite_->border; // left, bottom, right, top in texels
    float l = b.x / pixelsPerUnitMultiplier_, bo = b.y / pixelsPerUnitMultiplier_;
    float ri = b.z / pixelsPerUnitMultiplier_, t = b.w / pixelsPerUnitMultiplier_;
    // A rectangle smaller than its borders shrinks the borders evenly instead of folding over.
    if (l + ri > r.width && l + ri > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column has no width left.
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        const float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - ri, r.x + r.width};
    const float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    // Texture coordinates use the unscaled borders: with a multiplier of 2, a 20 texel border is
    // drawn 10 units wide but still shows all 20 texels.
    const float us[4] = {uv0.x, uv0.x + b.x / tw, uv1.x - b.z / tw, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + b.y / th, uv1.y - b.w / th, uv1.y};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Drops cells without area, such as those of a side with no border or a middle
            // squeezed out by shrunken borders.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mb.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::Filled(UiMeshBuilder& mb, Rect r) const {
    if (fillAmount_ <= 0.f) return;
    Vec2 uv0, uv1;
    UvRect(uv0, uv1);
    const float f = fillAmount_;
    switch (fillMethod_) {
    case FillMethod::Horizontal: {
        // Width and texture span shrink together: at 0.25 a 200 unit bar draws 50 units showing a
        // quarter of the sprite.
        const float w = r.width * f, du = (uv1.x - uv0.x) * f;
        if (fillOrigin_ == 1)
            mb.AddQuad({r.x + r.width - w, r.y}, {r.x + r.width, r.y + r.height}, {uv1.x - du, uv0.y}, uv1);
        else
            mb.AddQuad({r.x, r.y}, {r.x + w, r.y + r.height}, uv0, {uv0.x + du, uv1.y});
        return;
    }
    case FillMethod::Vertical: {
        const float h = r.height * f, dv = (uv1.y - uv0.y) * f;
        if (fillOrigin_ == 1)
            mb.AddQuad({r.x, r.y + r.height - h}, {r.x + r.width, r.y + r.height}, {uv0.x, uv1.y - dv}, uv1);
        else
            mb.AddQuad({r.x, r.y}, {r.x + r.width, r.y + h}, uv0, {uv1.x, uv0.y + dv});
        return;
    }
    case FillMethod::Radial90: {
        static const float corner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float inward[4] = {45, -45, -135, 135};
        const Vec2 c{r.x + r.width * corner[fillOrigin_][0], r.y + r.height * corner[fillOrigin_][1]};
        const float n = inward[fillOrigin_];
        // The sweep starts on one rectangle edge and crosses towards the other. Origin 0 clockwise
        // starts at 45 + 45 = 90 degrees (up), and a fill of 0.5 ends at 45.
        Radial(mb, r, c, fillClockwise_ ? n + 45 : n - 45, (fillClockwise_ ? -90.f : 90.f) * f);
        return;
    }
    case FillMethod::Radial180: {
        static const float edge[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float inward[4] = {90, 0, -90, 180};
        const Vec2 c{r.x + r.width * edge[fillOrigin_][0], r.y + r.height * edge[fillOrigin_][1]};
        const float n = inward[fillOrigin_];
        // Origin 0 clockwise starts at 90 + 90 = 180 degrees (left), and a fill of 0.5 ends at 90,
        // straight up.
        Radial(mb, r, c, fillClockwise_ ? n + 90 : n - 90, (fillClockwise_ ? -180.f : 180.f) * f);
        return;
    }
    case FillMethod::Radial360: {
        static const float start[4] = {-90, 0, 90, 180};
        const Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        Radial(mb, r, c, start[fillOrigin_], (fillClockwise_ ? -360.f : 360.f) * f);
        return;
    }
    }
}

// A fan from center to the rectangle's outline, from startDeg sweeping sweepDeg (negative:
// clockwise). The outline's corners inside the sweep become fan vertices so the filled shape
// keeps the rectangle's edges straight.
void Image::Radial(UiMeshBuilder& mb, const Rect& r, Vec2 c, float startDeg, float sweepDeg) const {
    Vec2 uv0, uv1;
    UvRect(uv0, uv1);
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    auto uvOf = [&](Vec2 p) {
        return Vec2{uv0.x + (uv1.x - uv0.x) * (p.x - x0) / r.width,
                    uv0.y + (uv1.y - uv0.y) * (p.y - y0) / r.height};
    };
    // Follows a ray from the centre and stops at the nearest side it meets. The small thresholds
    // matter when the centre lies on the outline: the cosine of 90 degrees comes out slightly off
    // zero, and without them a ray along the left edge would hit that edge at distance 0 and
    // collapse onto the centre.
    auto onOutline = [&](float deg) {
        const float a = glm::radians(deg);
        const Vec2 d{std::cos(a), std::sin(a)};
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (x1 - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (x0 - c.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (y1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (y0 - c.y) / d.y);
        if (t > 1e29f) t = 0;
        return Vec2{c.x + d.x * t, c.y + d.y * t};
    };
    const float sign = sweepDeg < 0 ? -1.f : 1.f;
    const float total = std::fabs(sweepDeg);
    // Progress (0..total) of each corner along the sweep.
    float stops[6];
    int n = 0;
    // Six slots suffice: the start, up to four corners and the end.
    stops[n++] = 0;
    const Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (const Vec2& k : corners) {
        const Vec2 d = k - c;
        // In a Radial90 fill the centre is itself a corner; it has no direction, and atan2 would
        // give it a false angle.
        if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) continue;
        // Measures the corner's angle from the start in the sweep's direction, wrapped to 0..360.
        // Clockwise from -90, a square's top-left corner at 135 gives -225, then 135.
        float rel = sign * (glm::degrees(std::atan2(d.y, d.x)) - startDeg);
        rel = std::fmod(rel, 360.f);
        if (rel < 0) rel += 360.f;
        // Corners at either end of the sweep are left out, since the start and end points already
        // cover them and would form triangles without area.
        if (rel > 1e-3f && rel < total - 1e-3f) stops[n++] = rel;
    }
    for (int i = 2; i < n; ++i) // at most four corners: a plain insertion sort
        for (int j = i; j > 1 && stops[j - 1] > stops[j]; --j)
            std::swap(stops[j - 1], stops[j]);
    // Appended after the sort, as every kept corner lies below it.
    stops[n++] = total;

    UiVertex v;
    v.params[3] = kUiTakesGraphicColor;
    auto add = [&](Vec2 p) {
        const Vec2 uv = uvOf(p);
        v.x = p.x;
        v.y = p.y;
        v.u = uv.x;
        v.v = uv.y;
        return mb.AddVertex(v);
    };
    const std::uint32_t centre = add(c);
    std::uint32_t prev = add(onOutline(startDeg));
    for (int i = 1; i < n; ++i) {
        // Multiplying by sign turns progress back into an angle. A full circle ends on a second
        // vertex at the starting point instead of reusing the first.
        const std::uint32_t next = add(onOutline(startDeg + sign * stops[i]));
        mb.AddTriangle(centre, prev, next);
        prev = next;
    }
}

} // namespace engine
