// A value between minValue and maxValue picked by pressing or dragging along the slider; the
// fill rectangle grows from the start to the value and the handle sits at the value.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear real changes only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    // Stretched from the start to the value, inside its parent (the fill area).
    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* r);
    // Placed at the value, inside its parent (the handle area).
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vec2 screen);
    int axis() const {
        return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

} // namespace engine
