// What the plain render data asks of a GL renderer: drawing a camera now, reading pixels back,
// drawing a canvas's UI batch. The GL renderer (render/gl/Renderer.h) is the world's device once
// InstallRenderer has run; before that, and in logic tests, there is none, and cameras, render
// textures and canvases stay plain data that draw nothing. Nothing here needs GL, so the modules
// that only describe what to draw (materials, cameras, the UI toolkit) link without it.
#pragma once
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/World.h"

namespace engine {

class Camera;
class RenderTexture;
class Texture2D;
struct UiBatch;

class RenderDevice : public WorldService {
public:
    // The current world's device, or none.
    static RenderDevice* Current() {
        World* w = World::CurrentOrNull();
        return w ? Of(*w) : nullptr;
    }
    static RenderDevice* Of(World& world) { return world.FindService<RenderDevice>(); }

    // False when it could not start (no context, shaders that do not build): it then draws
    // nothing and reads nothing back.
    virtual bool ok() const = 0;
    // Draws one camera now (Camera::Render).
    virtual void RenderCamera(Camera& camera) = 0;
    // Reads a rectangle of source (the screen when null) into dest; see engine::ReadPixels.
    virtual bool ReadPixels(const RenderTexture* source, Texture2D& dest, const Rect& rect, int destX,
                            int destY) = 0;
    // Draws a canvas's batch over the screen target (an overlay drawer's turn in the frame).
    virtual void DrawUiBatch(const UiBatch& batch, const ScreenTarget& target) = 0;

    // Running totals since the device was made, for the frame figures (--frame-stats): a frame's
    // share is the difference across it.
    struct DrawFigures {
        std::uint64_t drawCalls = 0;
        std::uint64_t triangles = 0;
        std::uint64_t texelsUploaded = 0;
    };
    virtual DrawFigures Figures() const { return {}; }

    // The platform's graphics context and every object in it are gone: a browser's lost WebGL
    // context, a phone's surface taken away in the background, a desktop driver's reset. The
    // device forgets its GPU objects without touching GL and draws and reads nothing (ok()
    // false) until ContextRestored.
    virtual void ContextLost() {}
    // A context is current again: the device makes every GPU object anew from what the CPU
    // holds (textures with their current texels, painted ones included; meshes; programs),
    // so the frame goes on as it was. Render targets come back cleared until their cameras
    // draw them again. False, with one log line, when the new context cannot be used.
    virtual bool ContextRestored() { return true; }
};

} // namespace engine
