// A camera component: what part of the scene is drawn, from where, into which target.
//
// Conventions (those of the big mobile engines): a camera looks along its transform's forward
// (+z) with its up (+y) up and its right (+x) to the right of the picture. Screen positions are
// pixels with the origin at the bottom left of the camera's target (the screen, sized by
// Screen::width()/height(), or its target texture). The depth of a screen point is the distance
// in world units along the camera's forward.
//
// Every conversion is plain math on the transform and the settings, so logic tests without a
// GL context can use them. Drawing happens through the world's RenderDevice when one exists.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace engine {

class World;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera (in creation order) whose object is tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects of the current world, in creation order.
    static std::vector<Camera*> allCameras();
    static std::vector<Camera*> AllCamerasOf(const World& world);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    // Vertical field of view, degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Half the height of the view in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v);
    // Cameras draw in increasing depth; see RenderHooks for how drawers interleave.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Normalised viewport within the target (0,0,1,1 is all of it).
    Rect rect() const { return rect_; }
    void SetRect(Rect r);
    // None: the screen.
    const RenderTexturePtr& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTexturePtr rt) { targetTexture_ = std::move(rt); }

    // Size of the target in pixels, and the viewport within it.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    // World to view space; view space looks down -z (the GL convention), so this is a mirror
    // of the camera's inverse placement along z.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    Mat4 projectionMatrix(float aspect) const;

    // Ray from the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(Vec3 screenPoint) const;
    // The world point at screen (x, y) and z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
    // Screen pixels of a world point; z is its distance along the camera's forward.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    // Viewport coordinates: (0,0) bottom left, (1,1) top right of the camera's viewport.
    Vec3 WorldToViewportPoint(Vec3 worldPoint) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    Ray ViewportPointToRay(Vec3 viewportPoint) const;

    // Draws this camera once now, into its target texture or the screen. Nothing happens
    // without a renderer (no GL context).
    void Render();

    std::uint64_t CreationOrder() const { return creationOrder_; }

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    bool orthographic_ = false;
    float fieldOfView_ = 60.f;
    float orthographicSize_ = 5.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    float depth_ = 0.f;
    std::uint32_t cullingMask_ = 0xffffffffu;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.f};
    Rect rect_{0, 0, 1, 1};
    RenderTexturePtr targetTexture_;
    std::uint64_t creationOrder_;
    bool registered_ = false;
};

} // namespace engine
