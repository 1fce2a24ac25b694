// Position, rotation and scale in a parent/child hierarchy. World placement is derived from
// the local values and cached until something above changes.
#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    // Hierarchy
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement (recomputing the local values).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a path "a/b/c" of names below this transform.
    Transform* Find(const std::string& nameOrPath) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // Local placement
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // World placement
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q);

    // Axes of the object in world space (+x, +y, +z of its rotation).
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    void SetForward(Vec3 f);
    void SetUp(Vec3 u);

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
    Vec3 TransformVector(Vec3 v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }

    // Incremented whenever this transform's world placement may have changed.
    std::uint32_t WorldVersion() const;

    // Moves whenever something a canvas at or above this transform draws may have changed:
    // a canvas whose own counter stands still since its last batch can draw that batch again.
    std::uint32_t uiVersion() const { return uiVersion_; }
    // Moves the counter of this transform and of every transform above it. Rect transforms
    // call it for their own placement; hierarchy, activity, enabling and every UI component's
    // drawn properties call it too.
    void MarkUiChanged();
    // The same for a change to what an object draws (placement, colour, geometry), which
    // matters only while the object is active.
    void MarkUiChangedIfActive();

protected:
    // Only rect transforms are drawn by a canvas, so only their placement moves the counter.
    explicit Transform(bool drawnByCanvas) : drawnByCanvas_(drawnByCanvas) {}
    // Rect transforms react to their parent's size changing.
    virtual void OnHierarchyChanged() {}
    void InvalidateWorld();

private:
    friend class GameObject;
    friend class World;
    void RemoveChild(Transform* child);
    void PlacementChanged();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool worldDirty_ = true;
    mutable std::uint32_t version_ = 1;
    std::uint32_t uiVersion_ = 1;
    bool drawnByCanvas_ = false;
};

} // namespace engine
