// A one-off photo of what `renderCam` sees (the shoe), shown as the sprite of `renderImage`.
//
// Idle until Snap() asks for a photo; the photo is taken at the end of that frame's updates
// (LateUpdate), so it shows the scene as the frame's updates left it. Each photo is a new
// photoWidth x photoHeight opaque texture (no alpha channel) and a new sprite with its pivot at
// the bottom-left corner; this component never frees them, the image holds the latest. The
// render target lives only for the capture. Without a renderer (no GL context) the photo comes
// out black, at the same size.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Camera;
class Image;
} // namespace engine

class SneekerRenderTexture : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Camera> renderCam;
    engine::Ref<engine::Image> renderImage;

    // Asks for a photo at the end of this frame's updates; several asks in one frame give one.
    void Snap() { snapped = true; }

    void LateUpdate() override;

private:
    bool snapped = false;
    int photoWidth = 100;  // pixels
    int photoHeight = 100; // pixels
};
