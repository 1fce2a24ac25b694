// A transform with a rectangle: anchors in the parent's rectangle, a pivot, a size delta and
// an anchored position, in canvas units.
//
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchor reference = parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//   localPosition.xy = anchor reference + anchoredPosition
//   rect()           = (-pivot * size, size), in this transform's local space
//
// The local position stays the stored truth (tweens and game code move transforms directly);
// the anchored position is read back from it. When a rectangle's size changes, its children
// move so that their anchored positions (and so their offsets to the anchors) are kept, which
// is what makes stretched and corner-anchored layouts follow a resized window.
//
// Create with GameObject::CreateWith<RectTransform>(name, parent).
#pragma once
#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Transform.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectMask2D;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() : Transform(true) {}

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space (x, y = its bottom left corner relative to the pivot).
    Rect rect() const;
    Vec2 size() const;
    // Bottom left, top left, top right, bottom right, in world space (screen pixels for an
    // overlay canvas).
    std::array<Vec3, 4> GetWorldCorners() const;
    // The axis-aligned screen rectangle around the world corners.
    Rect WorldRect() const;
    // The world point at the rectangle's centre.
    Vec3 WorldCenter() const;

    // Places the rectangle in one go (anchors, pivot, size, anchored position).
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition);
    // Anchors to the parent's edges with the given margins (all 0: fills the parent).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // A screen point in this rectangle's local space (the canvas plane z = 0).
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The parent's rectangle as this transform last saw it (zero for a non-rect parent).
    Rect parentRect() const;

    // The UI components of this object, registered by the components themselves while they
    // are awake, so the canvas walks its tree without looking components up every frame.
    struct UiParts {
        std::vector<Graphic*> graphics; // in the order they woke up
        CanvasGroup* group = nullptr;   // the first one; an object has at most one that counts
        RectMask2D* mask = nullptr;
    };
    const UiParts& uiParts() const { return parts_; }
    void AddUiGraphic(Graphic* g) {
        parts_.graphics.push_back(g);
        MarkUiChanged();
    }
    void RemoveUiGraphic(Graphic* g) {
        parts_.graphics.erase(std::remove(parts_.graphics.begin(), parts_.graphics.end(), g),
                              parts_.graphics.end());
        MarkUiChanged();
    }
    void SetUiGroup(CanvasGroup* g, bool add) {
        if (add && !parts_.group) parts_.group = g;
        if (!add && parts_.group == g) parts_.group = nullptr;
        MarkUiChanged();
    }
    void SetUiMask(RectMask2D* m, bool add) {
        if (add && !parts_.mask) parts_.mask = m;
        if (!add && parts_.mask == m) parts_.mask = nullptr;
        MarkUiChanged();
    }

protected:
    void OnHierarchyChanged() override;

private:
    friend class Canvas;
    static Rect ParentRectOf(const Transform* parent);
    // Adopts a new parent's rectangle (without moving) the first time it is seen, so that a
    // reparenting is picked up even before the hierarchy hook runs.
    void SyncParent() const;
    Vec2 AnchorReference(const Rect& parent) const;
    // Re-reads the parent's rectangle and keeps the anchored position in the new one.
    void ParentRectChanged(const Rect& newParent);
    // Tells the children after this rectangle's size or placement inside itself changed.
    void NotifyChildren();
    void Apply(Vec2 anchoredPosition, Rect oldRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.f, 100.f};
    UiParts parts_;
    mutable Rect parentRect_{};
    mutable const Transform* parentSeen_ = nullptr;
};

} // namespace engine
