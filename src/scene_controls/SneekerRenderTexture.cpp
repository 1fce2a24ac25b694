/*
 * Renders one camera into a temporary target, copies the pixels into a texture and hands it to the
 * image as a sprite, all within one LateUpdate after a request.
 */
#include "scene_controls/SneekerRenderTexture.h"

#include <memory>

#include "platform/base/Check.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"

using namespace engine;

void SneekerRenderTexture::LateUpdate() {
    if (!snapped) return;
    // The request is spent whatever happens: a missing camera would otherwise log every frame.
    snapped = false;
    SM_CHECK_SAY_OR_RETURN(renderCam, "SneekerRenderTexture: no camera to take the photo with", );

    RenderTexturePtr target = RenderTexture::Create(photoWidth, photoHeight, 24);
    renderCam->SetTargetTexture(target);
    RenderTexture::SetActive(target);
    renderCam->Render();

    auto photo = std::make_shared<Texture2D>(photoWidth, photoHeight, TextureFormat::RGB24);
    const Rect whole{0, 0, static_cast<float>(photoWidth), static_cast<float>(photoHeight)};
    // Reads from the active render target, so it must follow SetActive and Render and precede the
    // reset to null below.
    ReadPixels(*photo, whole, 0, 0);
    renderCam->SetTargetTexture(nullptr);

    if (renderImage) renderImage->SetSprite(Sprite::Create(photo, whole, {0, 0}));

    // Clears whatever target the main camera has, though none was set on it here.
    if (Camera* main = Camera::main()) main->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);
}
