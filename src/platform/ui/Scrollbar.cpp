/*
 * Turns presses, drags and setter calls into one clamped value and shows it by moving the handle's
 * anchors. Value changes go through Set, which redraws before it notifies, so a listener finds the
 * handle already in place. OnBeginDrag stores the grab point that the following OnDrag calls
 * subtract.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Scrollbar::Set(float v, bool notify) {
    // NaN is the one value unequal to itself; it becomes 0 here because clamping would not
    // reliably remove it.
    if (!(v == v)) v = 0;
    v = Clamp01(v);
    if (steps_ > 1) {
        const auto last = static_cast<float>(steps_ - 1);
        // Snaps to the nearest step: with 5 steps, 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
        v = std::round(v * last) / last;
    }
    // Stopping here on an equal value also ends the loop when a listener sets the bar back to what
    // it just reported.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
    size_ = (s == s) ? Clamp01(s) : 0.f;
    UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int n) {
    steps_ = std::max(0, n);
    // Passes the current value through Set again so it lands on the new step grid; listeners hear
    // it if it moves.
    Set(value_, true);
}
void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
RectTransform* Scrollbar::handleRect() const { return handle_.get(); }
void Scrollbar::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

RectTransform* Scrollbar::Area() const {
    if (RectTransform* h = handle_.get())
        if (auto* p = dynamic_cast<RectTransform*>(h->parent())) return p;
    return rectTransform();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const int a = axis();
    float start = value_ * (1 - size_);
    // Mirrors the handle: value 0 with size 0.2 starts at 0.8 instead of 0.
    if (reversed()) start = 1 - size_ - start;
    Vec2 amin{0, 0}, amax{1, 1};
    amin[a] = start;
    amax[a] = start + size_;
    h->SetAnchors(amin, amax);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    RectTransform* h = handle_.get();
    if (!h || h->ContainsScreenPoint(e.position)) return;
    // A press on the track pages one handle length towards the pointer.
    RectTransform* area = Area();
    const int a = axis();
    const Vec2 local = area->ScreenToLocal(e.position);
    const Vec2 handleCentre = area->ScreenToLocal(Vec2(h->WorldCenter()));
    float towards = local[a] > handleCentre[a] ? 1.f : -1.f;
    if (reversed()) towards = -towards;
    // The 0.05 minimum keeps paging possible when the size is near 0.
    SetValue(value_ + towards * std::max(size_, 0.05f));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& /*e*/) {}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    grabOffset_ = {0, 0};
    RectTransform* h = handle_.get();
    RectTransform* area = Area();
    // Measured from the press position, so the handle does not jump to centre itself under the
    // pointer.
    if (h && area && h->ContainsScreenPoint(e.pressPosition))
        grabOffset_ = area->ScreenToLocal(e.pressPosition) - area->ScreenToLocal(Vec2(h->WorldCenter()));
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    RectTransform* area = Area();
    if (!area) return;
    const int a = axis();
    const Rect r = area->rect();
    const float length = a == 0 ? r.width : r.height;
    // The handle's travel: length 200 and size 0.2 leave 160, so a centre at 100 starts at 80 and
    // gives 0.5. A handle filling the area has no travel and would divide by zero.
    const float remaining = length * (1 - size_);
    if (remaining <= 0) return;
    const Vec2 local = area->ScreenToLocal(e.position) - grabOffset_;
    const float handleStart = (a == 0 ? local.x - r.x : local.y - r.y) - length * size_ * 0.5f;
    float v = handleStart / remaining;
    if (reversed()) v = 1 - v;
    SetValue(v);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

} // namespace engine
