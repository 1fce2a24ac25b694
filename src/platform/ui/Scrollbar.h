// A scroll bar: value 0..1 is the scroll position along its direction, size 0..1 the part of
// the content in view (the handle's length). Dragging the handle or pressing the track moves
// the value; a scroll view that owns the bar follows it.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1 (and to steps when numberOfSteps > 1); listeners hear changes only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    // The handle inside its parent (the sliding area).
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* r);
    // Right to left or top to bottom: value 0 is at the right or top end.
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    RectTransform* Area() const;
    int axis() const {
        return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    }

    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handle_;
    Vec2 grabOffset_{0};
};

} // namespace engine
