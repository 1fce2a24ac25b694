// What the renderer draws, read back from an off-screen EGL context (Mesa's llvmpipe on a
// machine without a GPU): known scenes against expected pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderHooks.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/UiBatch.h"
#include "platform/render/gl/Renderer.h"
#include "platform/resources/MeshFilter.h"
#include "support/GlTestContext.h"
#include "support/GlWorld.h"
#include "support/TestMeshes.h"
#include "support/TestWorld.h"

using namespace engine;
using smtest::GlTestContext;

namespace {

constexpr int kSize = 64;

// A unit quad in the xy plane facing -z (towards a camera placed at -z looking along +z).
MeshPtr Quad() {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->submeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
}

MeshPtr Sphere() { return smtest::MakeUvSphere(24, 32); }

int Diff(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 2) {
    if (Diff(got, want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want (" << int(want.r)
           << "," << int(want.g) << "," << int(want.b) << ")";
}

int Brightness(Color32 c) { return c.r + c.g + c.b; }

class RenderPixels : public smtest::GlWorldOf<kSize, kSize> {
protected:
    void SetUp() override {
        GlWorldOf::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderer_ = Renderer::Current();
        ASSERT_TRUE(renderer_ && renderer_->ok());
        ASSERT_EQ(renderer_->targetWidth(), kSize);
    }

    GameObject* Object(const char* name, MeshPtr mesh, MaterialPtr material, Vec3 position, float scale = 1,
                       int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(Vec3(scale));
        go->SetLayer(layer);
        return go;
    }

    // Looks along +z from z = -5; orthographic cameras see -1..1 in x and y.
    Camera* MakeCamera(bool ortho, Color background = {0.1f, 0.2f, 0.3f, 1}) {
        GameObject* go = GameObject::Create("camera");
        go->transform()->SetPosition({0, 0, -5});
        Camera* c = go->AddComponent<Camera>();
        c->SetOrthographic(ortho);
        c->SetOrthographicSize(1);
        c->SetBackgroundColor(background);
        return c;
    }

    Color32 Pixel(int x, int y) { return gl_->PixelAt(x, y); }

    Renderer* renderer_ = nullptr;
};

const Color32 kBackground{26, 51, 77, 255};

TEST_F(RenderPixels, UnlitQuadShowsItsColourWherePlaced) {
    MakeCamera(true);
    // Covers x 0..1 and y -0.5..0.5 of the view: the right half, middle band.
    Object("quad", Quad(), Material::Create(ShaderKind::Unlit, Color{0.2f, 0.6f, 0.8f, 1}), {0.5f, 0, 0});
    Step();
    EXPECT_TRUE(Near(Pixel(48, 32), {51, 153, 204, 255}, 1));
    EXPECT_TRUE(Near(Pixel(16, 32), kBackground, 1)); // left of the quad: +x is the right of the picture
    EXPECT_TRUE(Near(Pixel(48, 56), kBackground, 1)); // above it
    EXPECT_TRUE(Near(Pixel(48, 8), kBackground, 1));  // below it
    EXPECT_EQ(renderer_->stats().camerasDrawn, 1);
    EXPECT_EQ(renderer_->stats().triangles, 2);
}

TEST_F(RenderPixels, LitSphereIsRoundAndLitFromTheUpperLeft) {
    MakeCamera(false);
    Object("sphere", Sphere(), Material::Create(ShaderKind::Lit, Color{0.9f, 0.9f, 0.9f, 1}), {0, 0, 0});
    Step();
    // A unit sphere 5 units away under a 60 degree field of view spans a radius of
    // tan(asin(1/5)) / tan(30 degrees) * 32 = 11.3 pixels.
    for (const auto& [dx, dy] : {std::pair{9, 0}, {-9, 0}, {0, 9}, {0, -9}, {6, 6}, {-6, -6}})
        EXPECT_FALSE(Near(Pixel(32 + dx, 32 + dy), kBackground, 8)) << dx << "," << dy;
    for (const auto& [dx, dy] : {std::pair{13, 0}, {-14, 0}, {0, 13}, {0, -14}, {10, 10}})
        EXPECT_TRUE(Near(Pixel(32 + dx, 32 + dy), kBackground, 1)) << dx << "," << dy;
    const Color32 centre = Pixel(32, 32), upperLeft = Pixel(26, 38), lowerRight = Pixel(38, 26);
    EXPECT_GT(Brightness(centre), 3 * 170);
    EXPECT_GT(Brightness(upperLeft), Brightness(lowerRight) + 60);
    // Lit but never black: ambient reaches the side away from the light.
    EXPECT_GT(Brightness(lowerRight), 3 * 60);

    // A light of the scene replaces the default one: from the lower right, it turns the picture.
    GameObject* lamp = GameObject::Create("lamp");
    lamp->transform()->SetForward(glm::normalize(Vec3{-0.35f, 0.65f, 0.67f}));
    lamp->AddComponent<Light>();
    Step();
    EXPECT_GT(Brightness(Pixel(38, 26)), Brightness(Pixel(26, 38)) + 60);
}

TEST_F(RenderPixels, ShoeShowsPaintWhereTheMaskIsPaintedAndPrimerElsewhere) {
    MakeCamera(true);
    // The left half of the mask is painted (white, alpha 0), the right half is not (black, alpha 1).
    auto mask = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            mask->SetPixel(x, y, x < 8 ? Color32{255, 255, 255, 0} : Color32{0, 0, 0, 255});
    auto shoe = Material::Create(ShaderKind::Lit, Color{0.9f, 0.1f, 0.1f, 1}, "shoe");
    shoe->SetMaskTexture(mask);
    Object("shoe", Quad(), shoe, {0, 0, 0}, 2);
    Step();

    const Color32 painted = Pixel(10, 32), primer = Pixel(54, 32);
    EXPECT_GT(painted.r, 170);
    EXPECT_LT(painted.g, 60);
    EXPECT_LT(painted.b, 60);
    // Primer: a light neutral grey.
    EXPECT_GT(primer.g, 150);
    EXPECT_LT(std::abs(primer.r - primer.g), 16);
    EXPECT_LT(std::abs(primer.g - primer.b), 16);
    // The edge blends: the two pixels on the seam lie between paint and primer.
    for (int x : {31, 32}) {
        const Color32 seam = Pixel(x, 32);
        EXPECT_GT(seam.g, painted.g + 10) << x;
        EXPECT_LT(seam.g, primer.g - 10) << x;
    }
    // A shoe whose colour changes shows the new colour where painted, primer stays.
    shoe->SetColor({0.1f, 0.1f, 0.9f, 1});
    Step();
    EXPECT_GT(Pixel(10, 32).b, 170);
    EXPECT_TRUE(Near(Pixel(54, 32), primer, 1));
}

TEST_F(RenderPixels, PaintedRectangleIsAllThatIsUploaded) {
    MakeCamera(true);
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    tex->filterMode = FilterMode::Point;
    tex->Fill({10, 20, 30, 255});
    auto mat = Material::Create(ShaderKind::Unlit, "canvas");
    mat->SetMainTexture(tex);
    // Exactly covers the view, one texel per pixel.
    Object("canvas", Quad(), mat, {0, 0, 0}, 2);
    renderer_->ResetUploadStats();
    Step();
    EXPECT_EQ(renderer_->stats().textureFullUploads, 1u);
    EXPECT_EQ(renderer_->stats().texelsUploaded, std::uint64_t(kSize * kSize));
    EXPECT_TRUE(Near(Pixel(5, 5), {10, 20, 30, 255}, 0));

    const IntRect stroke{40, 8, 8, 4};
    for (int y = stroke.y; y < stroke.y + stroke.height; ++y)
        for (int x = stroke.x; x < stroke.x + stroke.width; ++x)
            tex->Pixels()[static_cast<std::size_t>(y) * kSize + x] = {200, 100, 50, 255};
    tex->MarkDirty(stroke);
    renderer_->ResetUploadStats();
    Step();
    EXPECT_EQ(renderer_->stats().textureFullUploads, 0u);
    EXPECT_EQ(renderer_->stats().textureRectUploads, 1u);
    EXPECT_EQ(renderer_->stats().texelsUploaded, 32u);
    EXPECT_TRUE(Near(Pixel(40, 8), {200, 100, 50, 255}, 0));
    EXPECT_TRUE(Near(Pixel(47, 11), {200, 100, 50, 255}, 0));
    for (const auto& [x, y] : {std::pair{39, 9}, {48, 9}, {43, 7}, {43, 12}})
        EXPECT_TRUE(Near(Pixel(x, y), {10, 20, 30, 255}, 0)) << x << "," << y;

    // Nothing changed: nothing travels.
    renderer_->ResetUploadStats();
    Step();
    EXPECT_EQ(renderer_->stats().texelsUploaded, 0u);

    // New storage (a resize) goes up whole.
    tex->Resize(32, 32);
    Step();
    EXPECT_EQ(renderer_->stats().textureFullUploads, 1u);
    EXPECT_EQ(renderer_->stats().texelsUploaded, 32u * 32u);
}

TEST_F(RenderPixels, SnapshotReadsBackIntoAnOpaqueTexture) {
    // What the shoe snapshot does: render one camera into a render texture once, read the
    // active target into a 24-bit texture, then let go of the target.
    Camera* cam = MakeCamera(true, {0.1f, 0.2f, 0.3f, 0.5f});
    Object("quad", Quad(), Material::Create(ShaderKind::Unlit, Color{1, 0, 0, 1}), {0.5f, 0, 0}, 1);
    auto rt = RenderTexture::Create(32, 16, 24);
    cam->SetTargetTexture(rt);
    RenderTexture::SetActive(rt);
    cam->Render();
    Texture2D photo(32, 16, TextureFormat::RGB24);
    photo.TakeDirtyRect();
    ASSERT_TRUE(ReadPixels(photo, {0, 0, 32, 16}, 0, 0));
    cam->SetTargetTexture(nullptr);
    RenderTexture::SetActive(nullptr);

    EXPECT_EQ(photo.DirtyRect(), (IntRect{0, 0, 32, 16}));
    // The target is 2:1, so the quad (x 0..1, y -0.5..0.5 of a view 4 units wide) covers
    // pixels 16..23 across and 4..11 up.
    EXPECT_TRUE(Near(photo.GetPixel(2, 8), kBackground, 1));
    EXPECT_EQ(photo.GetPixel(2, 8).a, 255); // the clear colour's alpha of 0.5 is gone
    EXPECT_EQ(photo.GetPixel(20, 8), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(photo.GetPixel(20, 13), kBackground, 1));

    // A source rectangle past the target copies the overlap only.
    Texture2D part(16, 16, TextureFormat::RGB24);
    part.Fill({1, 2, 3, 255});
    RenderTexture::SetActive(rt);
    ASSERT_TRUE(ReadPixels(part, {18, 8, 40, 40}, 2, 2));
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(part.GetPixel(2, 2), (Color32{255, 0, 0, 255})); // source (18, 8)
    EXPECT_TRUE(Near(part.GetPixel(8, 2), kBackground, 1));    // source (24, 8)
    EXPECT_TRUE(Near(part.GetPixel(15, 9), kBackground, 1));   // source (31, 15)
    EXPECT_EQ(part.GetPixel(2, 10), (Color32{1, 2, 3, 255}));  // source row 16: outside
    EXPECT_EQ(part.GetPixel(1, 2), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(part.DirtyRect(), (IntRect{0, 0, 16, 16})); // the Fill; the copy is inside it

    // The screen never saw that camera.
    Step();
    EXPECT_TRUE(Near(Pixel(48, 32), {255, 0, 0, 255}, 0)); // now it draws to the screen
}

struct FlatDrawer : OverlayDrawer {
    float depth = 0;
    IntRect rect;
    MaterialPtr material;
    float DrawDepth() const override { return depth; }
    void Draw(const ScreenTarget& target) override {
        GlDrawContext ctx = Renderer::Current()->ScreenContext(target);
        const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
        const float x1 = x0 + static_cast<float>(rect.width), y1 = y0 + static_cast<float>(rect.height);
        const DrawVertex v[4] = {{{x0, y0, 0}}, {{x1, y0, 0}}, {{x1, y1, 0}}, {{x0, y1, 0}}};
        ctx.DrawQuads(*material, v);
    }
};

TEST_F(RenderPixels, CamerasAndDrawersInterleaveByDepthAndCullByLayer) {
    Camera* world3d = MakeCamera(true, {0, 0, 1, 1});
    world3d->SetDepth(0);
    Camera* overlay = MakeCamera(true);
    overlay->SetDepth(60);
    overlay->SetClearFlags(CameraClearFlags::Depth);
    overlay->SetCullingMask(1u << 13);
    // Layer 0 fills the view for the first camera; layer 13 is a small quad in the middle.
    Object("backdrop", Quad(), Material::Create(ShaderKind::Unlit, Color{1, 1, 0, 1}), {0, 0, 1}, 4, 0);
    Object("tile", Quad(), Material::Create(ShaderKind::Unlit, Color{1, 0, 0, 1}), {0, 0, 0}, 0.5f, 13);

    FlatDrawer canvas, topmost;
    canvas.depth = 50;
    canvas.rect = {0, 0, kSize, kSize};
    canvas.material = Material::Create(ShaderKind::Unlit, Color{0, 1, 0, 1});
    topmost.depth = 1000;
    topmost.rect = {0, 0, 8, 8};
    topmost.material = Material::Create(ShaderKind::Unlit, Color{1, 0, 1, 1});
    auto& hooks = world().Service<RenderHooks>();
    hooks.Add(&topmost);
    hooks.Add(&canvas);
    Step();
    hooks.Remove(&topmost);
    hooks.Remove(&canvas);

    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}, 0)); // overlay camera over the canvas
    EXPECT_TRUE(Near(Pixel(20, 50), {0, 255, 0, 255}, 0)); // canvas over the first camera
    EXPECT_TRUE(Near(Pixel(2, 2), {255, 0, 255, 255}, 0)); // depth 1000 over everything
    EXPECT_EQ(renderer_->stats().camerasDrawn, 2);

    // Without the canvas the first camera's backdrop shows; the overlay still skips it.
    Step();
    EXPECT_TRUE(Near(Pixel(20, 50), {255, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}, 0));
}

} // namespace

namespace {

// A full-height screen-pixel rectangle, as the canvas batcher emits one, added to the last draw
// call.
void AddQuad(UiBatch& b, float x0, float x1, Color32 color, UiShade shade, const float (&clip)[4]) {
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    for (const Vec2 p : {Vec2(x0, 0), Vec2(x1, 0), Vec2(x1, kSize), Vec2(x0, kSize)}) {
        UiVertex v;
        v.x = p.x;
        v.y = p.y;
        v.u = v.v = 0.5f;
        v.color = color;
        std::copy(std::begin(clip), std::end(clip), std::begin(v.clip));
        v.params[0] = static_cast<float>(shade);
        b.vertices.push_back(v);
    }
    const auto at = static_cast<std::uint32_t>(b.indices.size());
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        b.indices.push_back(first + i);
    if (b.commands.empty()) b.commands.push_back({});
    UiDrawCommand& cmd = b.commands.back();
    if (cmd.indexCount == 0) cmd.firstIndex = at;
    cmd.indexCount += 6;
}

} // namespace

// Each UI draw call is drawn by the program variant it needs; every variant must look like the
// general one: a clip rectangle inside the screen still cuts, one on the screen's edges cuts
// nothing, and distance-field text reads its alpha as a distance (a texel of 0.6 is inside the
// glyph: full colour, where an image would draw it 60 % see-through).
TEST_F(RenderPixels, UiDrawCallsClipAndShadeAsTheirVerticesAsk) {
    MakeCamera(true);
    Step();
    const float screen[4] = {0, 0, kSize, kSize};
    const float leftQuarter[4] = {0, 0, 16, kSize};
    auto glyph = std::make_shared<Texture2D>(1, 1);
    glyph->Fill({255, 255, 255, 153});
    UiBatch b;
    AddQuad(b, 0, 32, {255, 0, 0, 255}, UiShade::Image, leftQuarter);
    AddQuad(b, 32, 48, {0, 255, 0, 255}, UiShade::Image, screen);
    b.commands.push_back({});
    AddQuad(b, 48, 64, {0, 0, 255, 255}, UiShade::Sdf, screen);
    b.commands.back().texture = glyph;
    renderer_->DrawUiBatch(b, {kSize, kSize});
    EXPECT_TRUE(Near(Pixel(8, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(24, 32), kBackground));
    EXPECT_TRUE(Near(Pixel(40, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Pixel(56, 32), {0, 0, 255, 255}));
}

// A lost context (a browser's WebGL, a phone's surface in the background) takes every GPU
// object with it: the renderer forgets them, draws nothing meanwhile, and on a new context makes
// them again from the CPU's copies, so the paint on a texture (some of it laid while the context
// was gone) is all there, and the UI draws again. The suite's context is destroyed and made anew
// here, so this fixture has one of its own.
class RenderContextLoss : public RenderPixels {};

TEST_F(RenderContextLoss, ThePaintAndTheUiComeBackOnANewContext) {
    MakeCamera(true);
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    tex->filterMode = FilterMode::Point;
    tex->Fill({10, 20, 30, 255});
    auto mat = Material::Create(ShaderKind::Unlit, "canvas");
    mat->SetMainTexture(tex);
    Object("canvas", Quad(), mat, {0, 0, 0}, 2);
    const auto paint = [&](const IntRect& r, Color32 c) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                tex->Pixels()[static_cast<std::size_t>(y) * kSize + x] = c;
        tex->MarkDirty(r);
    };
    const Color32 before{200, 100, 50, 255}, during{40, 220, 90, 255};
    paint({4, 4, 8, 8}, before);
    Step();
    ASSERT_TRUE(Near(Pixel(6, 6), before, 0));

    renderer_->ContextLost();
    EXPECT_FALSE(renderer_->ok());
    gl_->context().Destroy();
    paint({40, 40, 8, 8}, during); // the painter works on the CPU's copy meanwhile
    Step();                        // nothing to draw on, nothing drawn
    Texture2D read(4, 4);
    EXPECT_FALSE(ReadPixels(read, {0, 0, 4, 4}, 0, 0));

    std::string error;
    ASSERT_TRUE(gl_->context().Create(kSize, kSize, error)) << error;
    ASSERT_TRUE(renderer_->ContextRestored());
    EXPECT_TRUE(renderer_->ok());
    renderer_->ResetUploadStats();
    Step();
    EXPECT_EQ(renderer_->stats().textureFullUploads, 1u);
    EXPECT_EQ(renderer_->stats().meshUploads, 1u);
    EXPECT_TRUE(Near(Pixel(6, 6), before, 0));
    EXPECT_TRUE(Near(Pixel(44, 44), during, 0));
    EXPECT_TRUE(Near(Pixel(30, 20), {10, 20, 30, 255}, 0));

    const float screen[4] = {0, 0, kSize, kSize};
    UiBatch b;
    AddQuad(b, 0, 16, {255, 0, 0, 255}, UiShade::Image, screen);
    renderer_->DrawUiBatch(b, {kSize, kSize});
    EXPECT_TRUE(Near(Pixel(8, 32), {255, 0, 0, 255}));

    // A restore without a lost context changes nothing.
    EXPECT_TRUE(renderer_->ContextRestored());
    Step();
    EXPECT_TRUE(Near(Pixel(44, 44), during, 0));
}
