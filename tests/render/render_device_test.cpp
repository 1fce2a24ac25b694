// Plain render data reaches a renderer only through the world's RenderDevice: without one a
// camera draws nothing and reading pixels fails, leaving the texture as it was.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "support/RecordingRenderDevice.h"
#include "support/TestWorld.h"

namespace smtest {
namespace {

class RenderDeviceTest : public TestWorld {
protected:
    Camera* MakeCamera() { return GameObject::Create("cam")->AddComponent<Camera>(); }
};

TEST_F(RenderDeviceTest, WithoutADeviceNothingIsDrawnOrRead) {
    MakeCamera()->Render();
    Texture2D dest(4, 4);
    dest.Fill({10, 20, 30, 255});
    EXPECT_FALSE(ReadPixels(dest, {0, 0, 4, 4}, 0, 0));
    EXPECT_EQ(dest.GetPixel(2, 2), (Color32{10, 20, 30, 255}));
}

TEST_F(RenderDeviceTest, CamerasAndReadsGoToTheDeviceOfTheirWorld) {
    auto& device = RecordingRenderDevice::Install(world());
    EXPECT_EQ(RenderDevice::Current(), &device);
    // Asking again finds the same device under its interface rather than making another.
    EXPECT_EQ(&RecordingRenderDevice::Install(world()), &device);

    Camera* cam = MakeCamera();
    cam->Render();
    ASSERT_EQ(device.cameras.size(), 1u);
    EXPECT_EQ(device.cameras[0], cam);

    // The active render target is what is read; none means the screen.
    Texture2D dest(8, 8);
    EXPECT_TRUE(ReadPixels(dest, {1, 2, 3, 4}, 0, 0));
    const RenderTexturePtr target = RenderTexture::Create(8, 8);
    RenderTexture::SetActive(target);
    EXPECT_TRUE(ReadPixels(dest, {0, 0, 8, 8}, 0, 0));
    RenderTexture::SetActive(nullptr);
    ASSERT_EQ(device.reads.size(), 2u);
    EXPECT_EQ(device.reads[0].source, nullptr);
    EXPECT_EQ(device.reads[0].rect.width, 3.f);
    EXPECT_EQ(device.reads[1].source, target.get());
}

} // namespace
} // namespace smtest
