// A sprite drawn in a rectangle: stretched (simple), nine-sliced on the sprite's borders
// (sliced), or partly drawn by a fill amount (filled: bars, radial timers, stars).
//
// The fill amount is stored clamped to 0..1, so code that reads it back (the match bar's star
// thresholds) sees what is drawn.
#pragma once
#include <utility>

#include "platform/resources/Texture2D.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
    // Radial180 and Radial360 0 bottom, 1 left (180) / right (360), 2 top, 3 right (180) / left (360).
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);
    // Canvas units per sprite border texel are 1 / this (2 draws corners at half size).
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v);

    // Sizes the rectangle to the sprite's texels.
    void SetNativeSize();

    TexturePtr mainTexture() const override { return sprite_ ? sprite_->texture : nullptr; }

protected:
    void PopulateMesh(UiMeshBuilder& mb, const Rect& rect) override;
    // The texture coordinates are the sprite's texels over its texture's size, which a page that
    // grows (ShapeSprites) changes.
    bool GeometryOutdated() const override;

private:
    void Simple(UiMeshBuilder& mb, Rect r) const;
    void Sliced(UiMeshBuilder& mb, const Rect& r) const;
    void Filled(UiMeshBuilder& mb, Rect r) const;
    void Radial(UiMeshBuilder& mb, const Rect& r, Vec2 center, float startDeg, float sweepDeg) const;
    Rect AspectRect(const Rect& r) const;
    void UvRect(Vec2& uv0, Vec2& uv1) const;
    std::pair<int, int> TextureSize() const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.f;
    std::pair<int, int> builtTextureSize_{0, 0}; // when the geometry was last built
};

} // namespace engine
