/*
 * Turns pointer positions and setter calls into a value inside the range and shows it by moving
 * two rectangles. Pointer events go through UpdateDrag, which works out a 0 to 1 fraction for
 * SetNormalizedValue. Like the setters for the value and the limits, that ends in Set, which
 * constrains, stores, updates the rectangles and then notifies. Fill and handle are placed by
 * anchors, as fractions of their parents.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

float Slider::Constrain(float v) const {
    // NaN would pass through clamp unchanged, since neither of its comparisons holds.
    if (!(v == v)) v = min_; // NaN
    // The limits may be given in reverse, and clamp needs lo not above hi.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float c = Constrain(v);
    if (c == value_) {
        // The value can stand still while the range moves: raising max from 1 to 2 with value 1
        // takes the handle from the end to the middle.
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it shows as 0.
    if (std::fabs(max_ - min_) < 1e-9f) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Clamp01(n)); }

RectTransform* Slider::fillRect() const { return fill_.get(); }
void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handle_.get(); }
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* f = fill_.get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        if (reversed())
            amin[a] = 1 - n;
        else
            amax[a] = n;
        f->SetAnchors(amin, amax);
    }
    if (RectTransform* h = handle_.get()) {
        Vec2 amin{0, 0}, amax{1, 1};
        // Equal anchors along the axis make a point, so the value moves the handle without
        // stretching it.
        amin[a] = amax[a] = reversed() ? 1 - n : n;
        h->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(Vec2 screen) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fill_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = rectTransform();
    if (!area) return;
    const Rect r = area->rect();
    const Vec2 local = area->ScreenToLocal(screen);
    const int a = axis();
    const float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Measured from the rect's own origin: with x -100 and width 200, local 50 gives 0.75.
    float n = ((a == 0 ? local.x - r.x : local.y - r.y)) / length;
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& /*e*/) {}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Constrain(value_);
    UpdateVisuals();
}

} // namespace engine
