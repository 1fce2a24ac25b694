// A scroll view: the content rectangle moves inside the viewport by dragging, keeps moving
// with inertia after release (slowing by decelerationRate per second), and is pulled back by
// elasticity when dragged past its edges (or held inside them with Clamped).
//
// normalizedPosition is 0..1 per axis (0 = left / bottom edge of the content in view, 1 =
// right / top). Scroll bars owned by the view show it and move it: setting a bar's value
// scrolls the content there, which is how the game's swipe menus glide between pages. A
// reversed bar (right to left, top to bottom) counts from the other end: its value is
// 1 - normalizedPosition, so a list read from the top starts at value 0.
#pragma once
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const;
    void SetContent(RectTransform* c);
    // The visible area; none: this object's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    // Seconds the content takes to spring back inside (Elastic).
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    // Fraction of the velocity left after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = Clamp01(r); }

    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* s);

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    void StopMovement() { velocity_ = {0, 0}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vec2 min{0}, max{0};
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Box& o) const { return min == o.min && max == o.max; }
    };
    RectTransform* View() const;
    void UpdateBounds();
    Box ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    void SetNormalizedPositionAxis(float value, int axis);
    void UpdateScrollbars(Vec2 offset);
    void UpdatePrevData();
    bool LocalCursor(Vec2 screen, Vec2& out) const;

    Ref<RectTransform> content_, viewport_;
    Ref<Scrollbar> hBar_, vBar_;
    Delegate<float> hListener_, vListener_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vec2 velocity_{0};
    bool dragging_ = false;
    bool updatingBars_ = false;
    Vec2 pointerStartLocal_{0};
    Vec2 contentStartPosition_{0};
    Box viewBounds_, contentBounds_;
    Box prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_{0};
    bool hasPrev_ = false;
};

} // namespace engine
