// The root of a UI tree: scales a portrait reference resolution (1080x1920 by default) to the
// window, draws its tree as one overlay of the renderer at its draw depth, and answers the
// event system's question "what is under this screen point".
//
// World space of a canvas is screen pixels (origin bottom left, z = 0 plane): the canvas's
// own rect transform sits at the screen centre with the scale factor as its scale, so canvas
// units below it are reference pixels. 3D models parented under UI elements therefore live in
// screen-pixel space too; an orthographic camera spanning the screen (see
// Canvas::OverlayCameraPlacement) draws them over the canvas.
//
// Drawing order inside a canvas is the hierarchy order (depth first, children after their
// parent, siblings in order). The batcher regroups elements by texture only where they do not
// overlap, so what is drawn looks exactly like hierarchy order with fewer draw calls.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/UiBatch.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

class Graphic;
class RectTransform;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    GroupState group;
};

class Canvas : public MonoBehaviour {
public:
    enum class ScaleMode {
        MatchWidthOrHeight, // blend between fitting the width and the height (matchWidthOrHeight)
        Expand,             // the whole reference area stays visible; extra room on one axis
        Shrink,             // the reference area fills the screen; one axis is cut
        ConstantPixelSize,  // one canvas unit is one pixel
    };

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m);
    // 0 fits the width, 1 the height (MatchWidthOrHeight only).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    float scaleFactor() const { return scaleFactor_; }

    // Where this canvas is drawn among the cameras (RenderHooks depth); larger is later.
    float drawDepth() const { return drawDepth_; }
    void SetDrawDepth(float d) { drawDepth_ = d; }
    // Orders canvases of equal depth; larger draws later and is pressed first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    // The depth the renderer sees: sortingOrder breaks ties inside the depth.
    float EffectiveDepth() const;

    RectTransform* rectTransform() const;
    // Fits the canvas to a screen of w x h pixels (done every frame by the UI service).
    void UpdateScreen(int w, int h);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // This frame's vertices and draw commands (no GL). When nothing drawn below the canvas
    // changed since the last call (the tree's change counter, the glyph atlas, the shape pages'
    // sizes, the default font and the screen all stand still), the previous batch is returned as it is.
    const UiBatch& BuildBatch();
    // How many times BuildBatch walked the tree and built a new batch.
    std::uint64_t batchBuilds() const { return batchBuilds_; }
    const UiBatch& batch() const { return batch_; }
    std::size_t lastDrawCalls() const { return batch_.DrawCalls(); }

    // Raycast targets under a screen point, topmost first.
    void Raycast(Vec2 screen, std::vector<UiRaycastHit>& hits);

    // The canvas a transform draws in (its nearest Canvas above).
    static Canvas* Of(const Transform* t);

    // Camera placement for 3D models under this canvas: an orthographic camera at this
    // position, unrotated (looking along +z), with this orthographic size, sees them where
    // the UI puts them.
    struct OverlayCamera {
        Vec3 position{0};
        float orthographicSize = 0;
        float nearClip = 1, farClip = 4000;
    };
    OverlayCamera OverlayCameraPlacement() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Element {
        TexturePtr texture;
        RenderTexturePtr renderTexture;
        const void* key;          // what the element samples: batches break where it changes
        Rect box;                 // screen bounds after clipping
        std::uint32_t firstIndex; // into scratch indices
        std::uint32_t indexCount;
        int depth;
    };
    struct WalkState {
        GroupState group;
        float clip[4]; // screen rectangle the branch is clipped to
    };
    void CollectGraphics(Transform* t, WalkState state);
    void EmitGraphic(Graphic& g, const WalkState& state);
    void HitTest(Transform* t, WalkState state, Vec2 screen, std::vector<UiRaycastHit>& hits);

    Vec2 referenceResolution_{1080, 1920};
    ScaleMode scaleMode_ = ScaleMode::Expand;
    float match_ = 0;
    float scaleFactor_ = 1;
    float drawDepth_ = 50;
    int sortingOrder_ = 0;
    int screenW_ = 0, screenH_ = 0;
    bool screenDirty_ = true;

    // What the current batch was built from; a batch is reused only while all of it holds.
    struct BuiltFrom {
        std::uint32_t uiVersion = 0;
        std::uint32_t atlasVersion = 0;
        std::uint32_t shapesVersion = 0;
        const void* defaultFont = nullptr;
        int screenW = 0, screenH = 0;
        bool valid = false;
        bool operator==(const BuiltFrom&) const = default;
    };
    BuiltFrom builtFrom_;
    std::uint64_t batchBuilds_ = 0;
    UiBatch batch_;
    std::vector<Element> elements_;
    std::vector<std::uint32_t> scratchIndices_;
    std::vector<std::uint32_t> order_;
    std::vector<std::vector<std::uint32_t>> cells_; // batching grid, reused every frame
    std::vector<std::uint32_t> stamp_;
};

} // namespace engine
