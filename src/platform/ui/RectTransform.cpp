/*
 * Computes a rectangle from anchors, pivot and size delta against a cached copy of the parent's
 * rectangle, and keeps child rectangles in step. Most setters read the anchored position and old
 * rectangle, change the fields, then call Apply, which rewrites the local position and notifies
 * the children if the rectangle changed. A child handles that notice through Apply too, so a
 * resize travels down the tree. The cached parent rectangle is refreshed by SyncParent when the
 * parent differs from the one last seen.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

Rect RectTransform::ParentRectOf(const Transform* parent) {
    if (auto* rt = dynamic_cast<const RectTransform*>(parent)) return rt->rect();
    return {};
}

void RectTransform::SyncParent() const {
    if (parentSeen_ == parent()) return;
    // First sight of this parent: adopt its rectangle without moving (the transform already
    // holds the placement the reparenting chose).
    parentSeen_ = parent();
    // Reading the parent's rectangle makes the parent sync with its own parent first, so a chain
    // of new parents resolves upwards.
    parentRect_ = ParentRectOf(parent());
}

Rect RectTransform::parentRect() const {
    SyncParent();
    return parentRect_;
}

// For a parent spanning -400 to 400 across, both anchors at x 1 give 400, while anchors 0 and 1
// with pivot 0.5 give 0.
Vec2 RectTransform::AnchorReference(const Rect& p) const {
    const Vec2 pmin{p.x, p.y}, psize{p.width, p.height};
    return pmin + psize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vec2 RectTransform::size() const {
    SyncParent();
    return Vec2{parentRect_.width, parentRect_.height} * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const {
    SyncParent();
    const Vec3 lp = localPosition();
    return Vec2{lp.x, lp.y} - AnchorReference(parentRect_);
}

// Callers must take the anchored position and the old rectangle before changing fields, because
// both are derived from them. A pure move stops at the size check: children's local positions are
// relative to this transform and need no update.
void RectTransform::Apply(Vec2 anchored, Rect oldRect) {
    const Vec2 ref = AnchorReference(parentRect_);
    const Vec3 lp = localPosition();
    const Vec3 next{ref.x + anchored.x, ref.y + anchored.y, lp.z};
    if (next != lp) SetLocalPosition(next);
    if (SameRect(rect(), oldRect)) return;
    MarkUiChangedIfActive();
    NotifyChildren();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncParent();
    Apply(v, rect());
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Read before the anchors change; afterwards the same local position would give a different
    // anchored position.
    const Vec2 ap = anchoredPosition();
    const Rect old = rect();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply(ap, old);
}

// The anchored position is kept, so the rectangle shifts. With coinciding anchors and width 100,
// going from pivot 0.5 to 0 moves its span from -50..50 to 0..100 around the same point.
void RectTransform::SetPivot(Vec2 v) {
    const Vec2 ap = anchoredPosition();
    const Rect old = rect();
    pivot_ = v;
    Apply(ap, old);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    const Vec2 ap = anchoredPosition();
    const Rect old = rect();
    sizeDelta_ = v;
    Apply(ap, old);
}

void RectTransform::Set(Vec2 amin, Vec2 amax, Vec2 piv, Vec2 sd, Vec2 ap) {
    SyncParent();
    const Rect old = rect();
    anchorMin_ = amin;
    anchorMax_ = amax;
    pivot_ = piv;
    sizeDelta_ = sd;
    Apply(ap, old);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    // Keeps the opposite corner still. Raising the minimum by 10 at pivot 0.5 moves the position
    // by 5 and shrinks the size by 10, leaving offsetMax unchanged.
    const Vec2 ap = anchoredPosition() + offset * (Vec2{1, 1} - pivot_);
    const Rect old = rect();
    sizeDelta_ -= offset;
    Apply(ap, old);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    const Vec2 ap = anchoredPosition() + offset * pivot_;
    const Rect old = rect();
    sizeDelta_ += offset;
    Apply(ap, old);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SyncParent();
    const Rect old = rect();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // offsetMin = (left, bottom), offsetMax = (-right, -top)
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // Margins of 10 left and 30 right at pivot 0.5 give a size delta of -40 and an x of -10.
    const Vec2 ap{left + sizeDelta_.x * pivot_.x, bottom + sizeDelta_.y * pivot_.y};
    Apply(ap, old);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float sz) {
    SyncParent();
    const int i = static_cast<int>(axis);
    const Vec2 parentSize{parentRect_.width, parentRect_.height};
    Vec2 sd = sizeDelta_;
    // Solves the size formula for the delta: 780 wanted in an 800 wide parent with anchors 0 and 1
    // gives -20.
    sd[i] = sz - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float sz) {
    SyncParent();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = (edge == Edge::Top || edge == Edge::Right);
    const float anchorValue = end ? 1.f : 0.f;
    const Rect old = rect();
    Vec2 ap = anchoredPosition();
    anchorMin_[axis] = anchorValue;
    anchorMax_[axis] = anchorValue;
    sizeDelta_[axis] = sz;
    // The pivot's distance from the chosen edge, negative when measured from the right or top.
    // Inset 10 and size 100 at pivot 0.5 give -60 there.
    ap[axis] = end ? -inset - sz * (1 - pivot_[axis]) : inset + sz * pivot_[axis];
    Apply(ap, old);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Mat4& m = localToWorldMatrix();
    auto w = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 RectTransform::WorldCenter() const {
    const Rect r = rect();
    return TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    // The overlay canvas looks straight down -z, so a screen point meets the element's plane
    // at the element's own depth.
    const Vec3 p = InverseTransformPoint({screen.x, screen.y, position().z});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

// Unlike SyncParent, this re-reads the rectangle even if the parent is the same, and still moves
// nothing.
void RectTransform::OnHierarchyChanged() {
    parentSeen_ = parent();
    parentRect_ = ParentRectOf(parent());
}

void RectTransform::ParentRectChanged(const Rect& newParent) {
    if (parentSeen_ != parent()) {
        SyncParent();
        return;
    }
    if (SameRect(newParent, parentRect_)) return;
    // Both reads must see the old parent rectangle. If a parent centred on its pivot grows from
    // 800 to 1000 wide, a child anchored at the right with x -50 moves from 350 to 450.
    const Vec2 ap = anchoredPosition();
    const Rect old = rect();
    parentRect_ = newParent;
    Apply(ap, old);
}

void RectTransform::NotifyChildren() {
    const Rect r = rect();
    for (Transform* child : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->ParentRectChanged(r);
}

} // namespace engine
