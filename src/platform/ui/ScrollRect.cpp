/*
 * Scrolls a content rectangle under a viewport by dragging, coasting, springing back and
 * scrollbars. Drag handlers place the content relative to where the press began, while LateUpdate
 * applies inertia and edge correction, then updates the bars and fires onValueChanged if something
 * moved or was resized. Bounds of view and content are kept in the view's local space, and
 * CalculateOffset and the normalized positions work from them, so UpdateBounds has to run after a
 * move. Bar events come back through the normalized position setters, with updatingBars_ breaking
 * the loop.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace engine {

namespace {

// A reversed bar counts from the other end of the content, so its handle stays where the content
// in view is: a list read from the top scrolls with a top-to-bottom bar whose value 0 is its top.
float BarValue(const Scrollbar& bar, float normalized) {
    // The mapping is its own inverse, so it serves both the listeners, which read a bar, and
    // UpdateScrollbars, which writes one.
    return bar.reversed() ? 1 - normalized : normalized;
}

// How far content dragged past an edge by overStretching appears to move: less and less the
// further it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The factor rises from 0 towards 1. An overshoot of 100 in a view of 200 gives 1 - 1 / 1.275,
    // about 0.216, so the content shows about 43 past the edge.
    const float k = 1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1));
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped approach of current to target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // If the step reached or passed the target, it lands exactly on it and the velocity becomes 0.
    // The division needs a positive dt, which LateUpdate checks before calling.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

} // namespace

RectTransform* ScrollRect::content() const { return content_.get(); }
void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
    // Forgetting the previous state makes the next LateUpdate refresh the bars and fire
    // onValueChanged even if nothing moves.
    hasPrev_ = false;
}
RectTransform* ScrollRect::viewport() const { return viewport_.get(); }
void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = v;
    hasPrev_ = false;
}
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Scrollbar* ScrollRect::horizontalScrollbar() const { return hBar_.get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return vBar_.get(); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // The old bar is detached before hListener_ is overwritten, since the stored id is needed to
    // remove its listener. Passing null only detaches.
    if (Scrollbar* old = hBar_.get()) old->onValueChanged.RemoveListener(hListener_);
    hBar_ = s;
    if (s) {
        // The bar may outlive the view, so the listener holds a handle, not the view itself.
        Ref<ScrollRect> self(this);
        hListener_ = s->onValueChanged.AddListener([self, bar = Ref<Scrollbar>(s)](float v) {
            if (ScrollRect* view = self.get(); view && !view->updatingBars_ && bar)
                view->SetHorizontalNormalizedPosition(BarValue(*bar, v));
        });
    }
    hasPrev_ = false;
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = vBar_.get()) old->onValueChanged.RemoveListener(vListener_);
    vBar_ = s;
    if (s) {
        // The bar may outlive the view, so the listener holds a handle, not the view itself.
        Ref<ScrollRect> self(this);
        vListener_ = s->onValueChanged.AddListener([self, bar = Ref<Scrollbar>(s)](float v) {
            if (ScrollRect* view = self.get(); view && !view->updatingBars_ && bar)
                view->SetVerticalNormalizedPosition(BarValue(*bar, v));
        });
    }
    hasPrev_ = false;
}

// Converts the content's world corners to view space and takes the box around them, so scaled or
// rotated content is measured as it appears in the view.
ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* view = View();
    if (!c || !view) return {};
    const auto corners = c->GetWorldCorners();
    const Mat4 toView = view->worldToLocalMatrix();
    Box b;
    // Reversed extremes let the first corner set both ends.
    b.min = Vec2(std::numeric_limits<float>::max());
    b.max = Vec2(-std::numeric_limits<float>::max());
    for (const Vec3& w : corners) {
        const Vec3 p = Vec3(toView * Vec4(w, 1));
        b.min = glm::min(b.min, Vec2(p));
        b.max = glm::max(b.max, Vec2(p));
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content_.get();
    if (!view) return;
    const Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    contentBounds_ = ContentBounds();
    if (!c) return;
    // Content smaller than the view is treated as view-sized, placed by its pivot, so it
    // neither scrolls nor springs away from where its pivot puts it.
    Vec2 size = contentBounds_.size();
    Vec2 centre = contentBounds_.center();
    const Vec2 excess = viewBounds_.size() - size;
    const Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            // Grows the box away from the pivot. Content 100 high in a 400 high view with pivot 1
            // has an excess of 300, so the centre drops by 150 and the top edge stays where it
            // was.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_.min = centre - size * 0.5f;
    contentBounds_.max = centre + size * 0.5f;
}

// Returns the shift that would bring the content back to cover the view after moving by delta, or
// zero if it already does. With the view at 0..100 and content at 0..300, a delta of 20 leaves a
// gap on the left and yields -20. Since UpdateBounds makes the content at least view-sized, a gap
// opens at only one end of an axis.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // A locked axis keeps its current position whatever the caller computed.
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    if (p != now) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

bool ScrollRect::LocalCursor(Vec2 screen, Vec2& out) const {
    RectTransform* view = View();
    if (!view) return false;
    out = view->ScreenToLocal(screen);
    return true;
}

// Stops coasting, so old momentum does not carry into the new drag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // Anchoring to the press position rather than the current one means the distance travelled
    // before the drag was recognised is not lost.
    if (!LocalCursor(e.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vec2 local;
    if (!LocalCursor(e.position, local)) return;
    UpdateBounds();
    // Computed from the drag's start each time, not added up from deltas, so rubber banding does
    // not compound from event to event and the content returns with the pointer.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds describe the current placement, so the offset is asked for the move from there,
    // not from the drag's start.
    const Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Adding the offset put the content exactly on the edge; this lets it past again by the
        // damped amount. Both values share a sign, so subtracting moves it outwards.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) { dragging_ = false; }

void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({0, 0});
    // A zero time step would divide by zero below, so motion waits, but changes are still
    // published.
    if (dt > 0) {
        if (!dragging_ && (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
            Vec2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                // Each axis decides alone: spring back if it is past an edge, else coast, else
                // stop. One axis can spring while the other still glides.
                if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // The rate is the share of speed left after one second, independent of frame
                    // rate: at 0.25, two half-second steps each keep 0.5. Below 1 unit per second
                    // the speed is cut to 0, as the decay alone would never end.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // Asks again for the position after coasting, so the content stops at the edge
                // within the same frame.
                offset = CalculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            const Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
            // Tracks the drag speed for use after release. Blending by dt * 10 smooths jitter: a
            // 0.02 second frame takes 20 percent of the new speed, and frames from 0.1 seconds on
            // take all of it.
            velocity_ = glm::mix(velocity_, newVelocity, std::min(1.f, dt * 10));
        }
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content_.get()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    // The bars show where the content is; their change events must not move it again.
    updatingBars_ = true;
    if (Scrollbar* h = hBar_.get()) {
        const float cs = contentBounds_.size().x;
        // The handle covers the visible share and shrinks while the content is past an edge. A
        // view of 200 over content of 800 gives 0.25, or 0.2 when pulled 40 too far.
        h->SetSize(cs > 0 ? Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / cs) : 1.f);
        h->SetValue(BarValue(*h, horizontalNormalizedPosition()));
    }
    if (Scrollbar* v = vBar_.get()) {
        const float cs = contentBounds_.size().y;
        v->SetSize(cs > 0 ? Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / cs) : 1.f);
        v->SetValue(BarValue(*v, verticalNormalizedPosition()));
    }
    updatingBars_ = false;
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // With nothing hidden the ratio would divide by almost zero, so the result is just one end or
    // the other.
    if (hidden <= 0.001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
    // 0 aligns the left edges and 1 the right ones. Content 800 wide starting 150 left of a 200
    // wide view hides 600, giving 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    const float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 0.001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
    // 0 shows the bottom of the content and 1 the top.
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

Vec2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPositionAxis(p.x, 0);
    SetNormalizedPositionAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content_.get();
    // NaN differs from itself, so this comparison rejects it before it reaches the position.
    if (!c || !(value == value)) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The reverse of the getters: 0.25 with 600 hidden puts the content's minimum 150 before the
    // view's. Values outside 0..1 are not clamped and place the content past an edge.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vec2 ap = c->anchoredPosition();
    const float target = ap[axis] + contentMin - contentBounds_.min[axis];
    if (std::fabs(ap[axis] - target) > 0.01f) {
        ap[axis] = target;
        // Set directly rather than through SetContentAnchoredPosition, so it also works on an axis
        // locked for dragging. Clearing the speed keeps inertia from carrying the content away
        // from the requested place.
        c->SetAnchoredPosition(ap);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

} // namespace engine
