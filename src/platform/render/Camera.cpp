/*
 * Keeps a registry of enabled cameras and converts between world, viewport and screen space.
 * Screen pixels are first mapped through pixelRect to viewport coordinates from 0 to 1, and from
 * there through the view's half extents to world points or rays; the way back runs in reverse.
 * These conversions work from the transform's axes, not from the matrices, so a change to the
 * projection has to be made in both places. Rendering is passed to the world's render device.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderDevice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

namespace {
// Enabled cameras of every world; queries filter by the current one.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
std::uint64_t NextCameraOrder() {
    static std::uint64_t order = 0;
    return ++order;
}
bool Finite(float v) { return std::isfinite(v); }
} // namespace

Camera::Camera() : creationOrder_(NextCameraOrder()) {}

// Makes sure no dangling pointer stays in the shared list; registered_ makes a second call
// harmless.
Camera::~Camera() { EngineDisable(); }

void Camera::EngineEnable() {
    if (registered_) return;
    registered_ = true;
    auto& list = EnabledCameras();
    // Kept in creation order so allCameras() enumerates deterministically.
    auto it = std::upper_bound(list.begin(), list.end(), this, [](const Camera* a, const Camera* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    // A camera enabled again returns to its old place: with 1 and 3 in the list, 2 goes between
    // them.
    list.insert(it, this);
}

void Camera::EngineDisable() {
    if (!registered_) return;
    registered_ = false;
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Camera*> Camera::AllCamerasOf(const World& world) {
    std::vector<Camera*> out;
    // Cameras about to be destroyed are still registered, so they are filtered here. The result is
    // a copy, which lets a caller enable or disable cameras while walking it.
    for (Camera* c : EnabledCameras())
        if (&c->gameObject()->world() == &world && !c->IsDestroyPending() &&
            !c->gameObject()->IsDestroyPending())
            out.push_back(c);
    return out;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::CurrentOrNull();
    return world ? AllCamerasOf(*world) : std::vector<Camera*>{};
}

Camera* Camera::main() {
    // With several tagged cameras the one created first wins, because the list is in creation
    // order.
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    if (Finite(degrees)) fieldOfView_ = std::clamp(degrees, 0.01f, 179.f);
}

void Camera::SetOrthographicSize(float s) {
    if (Finite(s)) orthographicSize_ = s;
}

void Camera::SetNearClipPlane(float v) {
    if (Finite(v)) near_ = std::max(v, 1e-4f);
}

void Camera::SetFarClipPlane(float v) {
    if (Finite(v)) far_ = v;
}

void Camera::SetRect(Rect r) {
    const float x0 = std::clamp(r.x, 0.f, 1.f), y0 = std::clamp(r.y, 0.f, 1.f);
    const float x1 = std::clamp(r.x + r.width, 0.f, 1.f), y1 = std::clamp(r.y + r.height, 0.f, 1.f);
    // Both edges are clamped before the size is taken, so a part outside the target is cut off,
    // not shifted in: x = -0.25 with width 0.5 becomes x = 0 with width 0.25.
    rect_ = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

int Camera::targetWidth() const {
    // The screen size is held to at least 1 so that a window without area still gives usable
    // dimensions.
    return targetTexture_ ? targetTexture_->width() : std::max(1, Screen::width());
}

int Camera::targetHeight() const {
    return targetTexture_ ? targetTexture_->height() : std::max(1, Screen::height());
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // Taken from the camera's own rectangle, not the whole target: half the width of 1920 x 1080
    // gives 960 / 1080 = 0.89.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Mat4 placement =
        glm::translate(Mat4(1), t->position()) * glm::mat4_cast(glm::normalize(t->rotation()));
    // The object's scale is left out, so scaling it does not distort the view. Flipping z turns
    // the scene's forward +z into the -z of view space: a point 5 ahead ends at z = -5.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(placement);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    // Near and far must differ and stay ordered, whatever the scene set.
    const float n = near_;
    // If near is 0.3 and far was set to 0.2, 0.301 is used here; far_ itself keeps its value.
    const float f = std::max(far_, n + 1e-3f);
    if (orthographic_) {
        // The size is half the view's height: size 5 at aspect 2 spans 10 units to each side and 5
        // up and down.
        const float h = std::max(orthographicSize_, 1e-4f), w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspectRatio > 0 ? aspectRatio : 1.f, n, f);
}

namespace {
// Half extents of the view at one unit of depth (perspective) or in world units (orthographic).
Vec2 HalfExtents(const Camera& c) {
    if (c.orthographic()) return {c.orthographicSize() * c.aspect(), c.orthographicSize()};
    // The field of view is vertical: 90 degrees at aspect 2 gives half extents of (2, 1).
    const float t = std::tan(glm::radians(c.fieldOfView()) * 0.5f);
    return {t * c.aspect(), t};
}
Vec2 ScreenToViewport(const Camera& c, Vec3 p) {
    const Rect r = c.pixelRect();
    // A rectangle without area yields 0 instead of dividing by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.f, r.height > 0 ? (p.y - r.y) / r.height : 0.f};
}
} // namespace

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Transform* t = transform();
    const Vec2 half = HalfExtents(*this);
    const Vec2 ndc{v.x * 2.f - 1.f, v.y * 2.f - 1.f};
    // A perspective view widens with depth, an orthographic one does not. With half extents (2,
    // 1), viewport point (1, 0.5) at depth 5 lies 10 to the right and 5 ahead.
    const float scale = orthographic_ ? 1.f : v.z;
    return t->position() + t->right() * (ndc.x * half.x * scale) + t->up() * (ndc.y * half.y * scale) +
           t->forward() * v.z;
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
    const Transform* t = transform();
    const Vec3 d = p - t->position();
    // z is the depth along the view direction, not the distance to the camera; it is negative
    // behind it and is returned unchanged.
    const float x = glm::dot(d, t->right()), y = glm::dot(d, t->up()), z = glm::dot(d, t->forward());
    const Vec2 half = HalfExtents(*this);
    float sx = x, sy = y;
    if (!orthographic_) {
        // A point on the camera plane has no projection; keep it finite.
        const float zz = std::abs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
        sx /= zz;
        sy /= zz;
    }
    return {(sx / half.x + 1.f) * 0.5f, (sy / half.y + 1.f) * 0.5f, z};
}

Ray Camera::ViewportPointToRay(Vec3 v) const {
    // Rays start on the near plane, so things closer to the camera than that are not hit; the
    // incoming z is ignored.
    const Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return {nearPoint, transform()->forward()};
    // Perspective rays fan out from the camera position through the near point, while orthographic
    // ones all run parallel to forward.
    const Vec3 dir = nearPoint - transform()->position();
    const float len = glm::length(dir);
    return {nearPoint, len > 0 ? dir / len : transform()->forward()};
}

Ray Camera::ScreenPointToRay(Vec3 p) const {
    const Vec2 v = ScreenToViewport(*this, p);
    return ViewportPointToRay({v.x, v.y, 0});
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
    const Vec2 v = ScreenToViewport(*this, p);
    // p.z is the depth in front of the camera; at 0 a perspective view collapses every pixel onto
    // the camera position.
    return ViewportToWorldPoint({v.x, v.y, p.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    const Vec3 v = WorldToViewportPoint(p);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

void Camera::Render() {
    // Without an object the current world is used; with no world or no device for it, nothing is
    // drawn.
    World* world = gameObject() ? &gameObject()->world() : World::CurrentOrNull();
    if (RenderDevice* device = world ? RenderDevice::Of(*world) : nullptr) device->RenderCamera(*this);
}

} // namespace engine
