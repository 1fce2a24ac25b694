// Immediate drawing inside a camera pass or a screen pass, for geometry that is not a mesh
// renderer: particles (camera-facing quads), the UI (screen-space quads), debug shapes.
//
// A DrawContext is handed out by the renderer for the duration of one pass and must not be
// kept; the GL renderer implements it, so what draws through it links no GL of its own. Each
// call draws at once with the material's shader, blend and cull settings; in a camera pass
// depth is tested (and written by opaque materials), in a screen pass it is not.
// Positions are world units in a camera pass and pixels (origin bottom left) in a screen pass.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture2D.h"

namespace engine {

class Camera;

struct DrawVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Color32 color{255, 255, 255, 255};
};

// A quad that faces the camera, centred on a point.
struct Billboard {
    Vec3 center{0};
    Vec2 size{1, 1};    // world units
    float rotation = 0; // degrees, counter-clockwise on screen
    Color32 color{255, 255, 255, 255};
    Rect uv{0, 0, 1, 1};
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    const Mat4& view() const { return view_; }
    const Mat4& projection() const { return projection_; }
    // The camera being drawn; none in a screen pass.
    const Camera* camera() const { return camera_; }
    Vec3 cameraPosition() const { return cameraPosition_; }
    Vec3 cameraRight() const { return cameraRight_; }
    Vec3 cameraUp() const { return cameraUp_; }
    Vec3 cameraForward() const { return cameraForward_; }
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    // Triangle list, three vertices per triangle.
    virtual void DrawTriangles(const Material& material, std::span<const DrawVertex> vertices,
                               const Mat4& model = Mat4(1)) = 0;
    // Quads, four vertices each in the order bottom left, bottom right, top right, top left.
    virtual void DrawQuads(const Material& material, std::span<const DrawVertex> vertices,
                           const Mat4& model = Mat4(1)) = 0;
    virtual void DrawBillboards(const Material& material, std::span<const Billboard> billboards) = 0;
    // One submesh of a mesh (every submesh when submesh < 0).
    virtual void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model,
                          int submesh = -1) = 0;

    // Restricts drawing to a rectangle of the target in pixels (origin bottom left) until
    // cleared; UI masks use it.
    virtual void SetClipRect(const IntRect& pixels) = 0;
    virtual void ClearClipRect() = 0;

    // GL name of a texture's GPU copy, brought up to date (uploading its dirty rectangle).
    // For modules that bind textures to shaders of their own.
    virtual unsigned TextureHandle(Texture2D& texture) = 0;

protected:
    // The renderer fills in the pass it hands out.
    DrawContext() = default;
    DrawContext(const DrawContext&) = default;
    DrawContext& operator=(const DrawContext&) = default;

    const Camera* camera_ = nullptr;
    Mat4 view_{1}, projection_{1};
    Vec3 cameraPosition_{0}, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0}, cameraForward_{0, 0, 1};
    int targetWidth_ = 0, targetHeight_ = 0;
};

} // namespace engine
