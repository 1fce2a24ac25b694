// Base of everything a canvas draws (images, raw images, text).
//
// A graphic builds its geometry in its own rectangle's local space once and keeps it until
// something that shapes it changes (sprite, fill, text, the rectangle's size); colour, the
// pressed tint of a button and canvas-group alpha are applied while the canvas batches, so a
// colour tween costs no rebuild.
#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/UiBatch.h"
#include "platform/scene/Component.h"

namespace engine {

class RectTransform;

// Collects a graphic's local-space triangles.
class UiMeshBuilder {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Bounds of the vertices, local space (filled in after the graphic built its geometry).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void ComputeBounds();
    std::uint32_t AddVertex(const UiVertex& v) {
        vertices.push_back(v);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // An axis-aligned quad; uv0 at (x0, y0), uv1 at (x1, y1). Returns the first vertex index.
    std::uint32_t AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color32 color = {255, 255, 255, 255});
};

// Vertex params[3]: 1 when the vertex takes the graphic's colour, 0 when it keeps its own
// colour and takes only the graphic's alpha (text shadows, rich-text colour runs).
inline constexpr float kUiTakesGraphicColor = 1.f;

class Graphic : public Behaviour {
public:
    ~Graphic() override = default;

    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The look a selectable gives its target graphic (pressed, disabled): multiplies colour.
    Color tint() const { return tint_; }
    void SetTint(Color c);
    // A fade independent of the colour (a toggle's check mark).
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float a);

    RectTransform* rectTransform() const;
    virtual TexturePtr mainTexture() const { return nullptr; }
    // A camera's target shown by a raw image (takes the place of mainTexture).
    virtual RenderTexturePtr mainRenderTexture() const { return nullptr; }

    // Marks the cached geometry stale; the next batch rebuilds it.
    void SetVerticesDirty();

    // The cached local geometry, rebuilt when stale or when the rectangle changed size.
    const UiMeshBuilder& Geometry();
    // The colour the canvas applies to vertices that take the graphic's colour.
    Color FinalColor() const;

protected:
    Graphic() = default;
    void EngineAwake() override;
    void EngineDestroy() override;
    // Fills mb in local space for the given rectangle.
    virtual void PopulateMesh(UiMeshBuilder& mb, const Rect& rect) = 0;
    // A graphic whose geometry depends on more than its own fields (text on a growing glyph
    // atlas) says so here.
    virtual bool GeometryOutdated() const { return false; }
    // Stores a value that shapes the geometry; the same value again costs no rebuild.
    template <typename T>
    void SetShaping(T& field, std::type_identity_t<T> value) {
        if (field == value) return;
        field = std::move(value);
        SetVerticesDirty();
    }
    // Tells the canvas above that what this graphic draws changed.
    void MarkDrawnChanged() const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    float rendererAlpha_ = 1.f;
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect cachedRect_{};
    UiMeshBuilder mesh_;
};

} // namespace engine
