/*
 * Keeps a graphic's local mesh and rebuilds it only when Geometry is asked for it and finds it
 * stale. Setters that affect shape mark the mesh dirty, while colour, tint and alpha only notify
 * the transform and are multiplied together in FinalColor.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

// Corners go (x0, y0), (x0, y1), (x1, y1), (x1, y0), and both triangles share the diagonal from
// the first to the third. Indices start at the current vertex count, so quads can be appended to a
// filled mesh.
std::uint32_t UiMeshBuilder::AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color32 color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    UiVertex v;
    v.color = color;
    v.params[3] = kUiTakesGraphicColor;
    auto put = [&](float x, float y, float u, float vv) {
        v.x = x;
        v.y = y;
        v.u = u;
        v.v = vv;
        vertices.push_back(v);
    };
    put(p0.x, p0.y, uv0.x, uv0.y);
    put(p0.x, p1.y, uv0.x, uv1.y);
    put(p1.x, p1.y, uv1.x, uv1.y);
    put(p1.x, p0.y, uv1.x, uv0.y);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
    return base;
}

void UiMeshBuilder::ComputeBounds() {
    // Clear leaves the bounds alone, so an emptied mesh must reset them here.
    if (vertices.empty()) {
        x0 = y0 = x1 = y1 = 0;
        return;
    }
    x0 = x1 = vertices[0].x;
    y0 = y1 = vertices[0].y;
    for (const UiVertex& v : vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Graphic::EngineAwake() {
    if (RectTransform* rt = rectTransform()) rt->AddUiGraphic(this);
}
void Graphic::EngineDestroy() {
    if (RectTransform* rt = rectTransform()) rt->RemoveUiGraphic(this);
}

void Graphic::MarkDrawnChanged() const {
    if (Transform* t = transform()) t->MarkUiChangedIfActive();
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    MarkDrawnChanged();
}
void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    MarkDrawnChanged();
}
void Graphic::SetRendererAlpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a graphic already at 1 counts as no change.
    a = Clamp01(a);
    if (a == rendererAlpha_) return;
    rendererAlpha_ = a;
    MarkDrawnChanged();
}
void Graphic::SetVerticesDirty() {
    dirty_ = true;
    MarkDrawnChanged();
}

const UiMeshBuilder& Graphic::Geometry() {
    Rect r{};
    if (auto* rt = rectTransform()) r = rt->rect();
    // Position is compared too, because a rectangle can shift in local space at the same size.
    const bool resized = r.x != cachedRect_.x || r.y != cachedRect_.y || r.width != cachedRect_.width ||
                         r.height != cachedRect_.height;
    if (dirty_ || resized || GeometryOutdated()) {
        cachedRect_ = r;
        // Reset before PopulateMesh, so a SetVerticesDirty made during the build survives until
        // the next call.
        dirty_ = false;
        mesh_.Clear();
        PopulateMesh(mesh_, r);
        mesh_.ComputeBounds();
    }
    return mesh_;
}

Color Graphic::FinalColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * rendererAlpha_};
}

} // namespace engine
