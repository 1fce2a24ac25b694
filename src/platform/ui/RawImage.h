// A texture drawn in a rectangle through a uv rectangle, without sprite borders or fills:
// a CPU texture, or a camera's render texture (the level's target picture).
#pragma once
#include "platform/render/RenderTexture.h"
#include "platform/resources/Texture2D.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr t) {
        texture_ = std::move(t);
        renderTexture_.reset();
        SetVerticesDirty();
    }
    const RenderTexturePtr& renderTexture() const { return renderTexture_; }
    void SetTexture(RenderTexturePtr t) {
        renderTexture_ = std::move(t);
        texture_.reset();
        SetVerticesDirty();
    }
    // In normalised texture coordinates; (0, 0, 1, 1) shows the whole texture.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) {
        uvRect_ = r;
        SetVerticesDirty();
    }
    TexturePtr mainTexture() const override { return texture_; }
    RenderTexturePtr mainRenderTexture() const override { return renderTexture_; }

protected:
    void PopulateMesh(UiMeshBuilder& mb, const Rect& rect) override {
        if (rect.width <= 0 || rect.height <= 0) return;
        mb.AddQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {uvRect_.x, uvRect_.y},
                   {uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height});
    }

private:
    TexturePtr texture_;
    RenderTexturePtr renderTexture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
