/*
 * Turns brush stamps into paint on one mesh. Painting brings together the paint texture's canvas
 * and the object's mesh with its hierarchy, lays the component's own colour and blend mode over
 * the brush's where set, and hands the work to the painter. The canvas is fetched on first need
 * and let go when the texture changes. Enabling enters the component in the world's paint service
 * and disabling takes it out.
 */
#include "platform/paint/PaintableMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Check.h"
#include "platform/geometry/Bvh.h"
#include "platform/paint/PaintService.h"
#include "platform/paint/TexturePainter.h"
#include "platform/resources/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

void PaintableMesh::SetPaintTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // The old canvas belongs to the old texture; canvas() fetches the new one when next asked.
    canvas_.reset();
}

MeshPtr PaintableMesh::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

void PaintableMesh::SetPaintOverride(Color color, PaintBlendMode mode) {
    override_ = true;
    overrideColor_ = color;
    overrideMode_ = mode;
}

void PaintableMesh::SetSeamMargin(float texels) {
    // NaN would pass through clamp, so it is caught first; infinity becomes 0 too, not 64.
    seamMargin_ = std::isfinite(texels) ? std::clamp(texels, 0.f, 64.f) : 0.f;
}

PaintCanvas* PaintableMesh::canvas() {
    if (!texture_) return nullptr;
    if (!canvas_) canvas_ = PaintCanvas::For(texture_);
    return canvas_.get();
}

bool PaintableMesh::WorldBounds(Bounds& out) const {
    const MeshPtr m = mesh();
    if (!m) return false;
    const auto bvh = GetBvh(*m);
    if (bvh->empty()) return false;
    const Mat4& w = transform()->localToWorldMatrix();
    const Bounds& b = bvh->bounds();
    // Box of the transformed box: centre moves, half extents go through |M|.
    const Vec3 c = Vec3(w * Vec4(b.Center(), 1.f));
    const Vec3 h = b.Size() * 0.5f;
    const glm::mat3 m3(w);
    // A quarter turn about z takes half extents (1, 2, 0) to (2, 1, 0); without the absolute
    // values the terms could cancel.
    const Vec3 e = glm::abs(m3[0]) * h.x + glm::abs(m3[1]) * h.y + glm::abs(m3[2]) * h.z;
    out = {c - e, c + e};
    return true;
}

int PaintableMesh::Paint(const SphereStamp& brush, std::span<const Vec3> centers, bool newApplication) {
    PaintCanvas* c = canvas();
    const MeshPtr m = mesh();
    if (!c || !m) return 0;
    // A failed check sets the flag, so the message comes once per component, not once per stamp.
    if (!warnedNoUvs_)
        warnedNoUvs_ = !SM_CHECK_SAY(m->uvs.size() >= m->positions.size(),
                                     "PaintableMesh: mesh '" + m->name + "' of '" + name() +
                                         "' has no texture coordinates to paint");
    const auto bvh = GetBvh(*m);
    PaintSurface surface{m.get(), bvh.get(), transform()->localToWorldMatrix(), seamMargin_};
    SphereStamp s = brush;
    if (override_) {
        s.color = overrideColor_;
        s.blendMode = overrideMode_;
    }
    // Without a new application the canvas keeps its current mark, so texels already blended under
    // it are left alone.
    return PaintSpheresOnMesh(*c, surface, s, centers, newApplication);
}

void PaintableMesh::EngineEnable() { gameObject()->world().Service<PaintService>().Register(this); }

void PaintableMesh::EngineDisable() {
    if (auto* s = gameObject()->world().FindService<PaintService>()) s->Unregister(this);
}

} // namespace engine
