/*
 * Keeps the parent and child links of the scene tree and turns local placement into world
 * placement on demand. Setters store local values and mark the branch dirty; the world matrix and
 * rotation are rebuilt, parents first, when next read. World-space setters convert through the
 * parent to a local value before storing it. Alongside this, uiVersion_ counters climb the
 * ancestors when links, sibling order or drawn placement change.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Erasing first means index counts the other siblings only. In A, B, C, moving A to 2 gives B,
    // C, A, and an index of 5 is clamped to the same place.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->OnHierarchyChanged();
    parent_->MarkUiChanged();
}

Transform* Transform::Find(const std::string& nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string head = nameOrPath.substr(0, slash);
    for (auto* c : children_) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string::npos) return c;
        // Siblings may share a name, so a failed descent goes on to the next match: "A/B" finds B
        // under the second A when the first has none.
        if (auto* found = c->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this, so a transform counts as its own child; SetParent relies on that to
    // refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent takes the child out of children_, so the loop rereads the back each time instead
    // of iterating over a list that changes.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    SM_CHECK_SAY_OR_RETURN(!parent || !parent->IsChildOf(this),
                           "Transform: cannot parent " + gameObject()->name() + " under its own child", );
    // World placement must be read before the links change, because it is computed through the old
    // parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    // The old ancestors are told now, since the calls after relinking climb only the new chain.
    if (parent_) {
        parent_->MarkUiChanged();
        parent_->RemoveChild(this);
        parent_->OnHierarchyChanged();
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Without worldPositionStays the local values are kept, so the object takes the same offset
    // under its new parent.
    if (worldPositionStays) {
        if (parent_) {
            const Quat pr = parent_->rotation();
            const Vec3 ps = parent_->lossyScale();
            localRotation_ = glm::normalize(glm::inverse(pr) * wr);
            // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 gives 0
            // rather than a division by zero.
            localScale_ =
                Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
            localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(wp, 1));
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    InvalidateWorld();
    OnHierarchyChanged();
    if (parent_) parent_->OnHierarchyChanged();
    MarkUiChanged();
    // Comes last, when links and placement are settled, because new ancestors can change whether
    // the object is active.
    if (gameObject()) gameObject()->world().RefreshActive(gameObject());
}

void Transform::SetLocalPosition(Vec3 p) {
    // Compared before the store, so writing an equal value marks no UI change.
    if (p != localPosition_) PlacementChanged();
    localPosition_ = p;
    InvalidateWorld();
}
void Transform::SetLocalRotation(Quat q) {
    q = glm::normalize(q);
    if (q != localRotation_) PlacementChanged();
    localRotation_ = q;
    InvalidateWorld();
}
void Transform::SetLocalScale(Vec3 s) {
    if (s != localScale_) PlacementChanged();
    localScale_ = s;
    InvalidateWorld();
}

void Transform::MarkUiChanged() {
    for (Transform* t = this; t; t = t->parent_)
        ++t->uiVersion_;
}

void Transform::MarkUiChangedIfActive() {
    // An inactive branch is not drawn, and activating it is itself a change; so the rays
    // spinning in a closed popup cost no batch.
    if (gameObject() && !gameObject()->activeInHierarchy()) return;
    MarkUiChanged();
}

void Transform::PlacementChanged() {
    if (drawnByCanvas_) MarkUiChangedIfActive();
}

void Transform::InvalidateWorld() {
    // A clean child implies a clean parent (computing a child computes its parent first), so
    // a dirty transform has only dirty descendants and the walk can stop here.
    if (worldDirty_) return;
    // Counts turns from clean to dirty, not setter calls: three moves with no read between them
    // raise it by one.
    ++version_;
    worldDirty_ = true;
    // A moved parent above a canvas moves the canvas. Canvases further up were told by the
    // rect transform that started this walk, or draw nothing below a plain transform.
    if (drawnByCanvas_) ++uiVersion_;
    for (auto* c : children_)
        c->InvalidateWorld();
}

// Reading cleans the transform, so the next move is sure to raise the number. Left dirty,
// InvalidateWorld would return early and a reader would miss that move.
std::uint32_t Transform::WorldVersion() const {
    localToWorldMatrix(); // keeps the "clean child implies clean parent" rule for readers
    return version_;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Applies scale, then rotation, then translation: on one axis, point 1 with scale 2 and
        // position 3 lands at 5.
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is composed from quaternions rather than taken out of world_, where scale
            // is mixed in.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(Vec3 p) {
    const Vec3 local = parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p;
    if (local != localPosition_) PlacementChanged();
    localPosition_ = local;
    InvalidateWorld();
}

Quat Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(Quat q) {
    q = glm::normalize(q);
    const Quat local = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    if (local != localRotation_) PlacementChanged();
    localRotation_ = local;
    InvalidateWorld();
}

// Multiplies axis by axis and ignores rotations, so under a turned parent with uneven scale the
// result is approximate.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetRotation(q);
    SetPosition(p);
}

void Transform::SetForward(Vec3 f) {
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    // An up vector within about 2.6 degrees of the view line leaves the roll undefined, so another
    // axis stands in.
    Vec3 up = std::abs(glm::dot(f, kUp)) > 0.999f ? kForward : kUp;
    SetRotation(LookRotation(f, up));
}

void Transform::SetUp(Vec3 u) {
    if (glm::length(u) < 1e-6f) return;
    u = glm::normalize(u);
    const Quat q = FromToRotation(up(), u) * rotation();
    SetRotation(q);
}

void Transform::Translate(Vec3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat q = EulerDegrees(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-9f) return;
    const Quat q = AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    if (glm::length(axis) < 1e-9f) return;
    const Quat q = AngleAxis(degrees, axis);
    // The offset from point is turned, then added back: position x 3 turned 180 degrees about a
    // vertical axis through x 1 ends at x -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 f = worldTarget - position();
    if (glm::length(f) < 1e-6f) return;
    Vec3 up = worldUp;
    if (std::abs(glm::dot(glm::normalize(f), glm::normalize(up))) > 0.999f) up = kForward;
    SetRotation(LookRotation(glm::normalize(f), up));
}

} // namespace engine
