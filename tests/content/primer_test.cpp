// The unpainted look of a part against every paint of the palette, drawn by the game's renderer:
// a patch of primer and a patch of fresh paint side by side on one lit part. No paint, white and
// the greys included, may pass for primer, and paint must read as an even coat where the primer
// is patterned (the match measure compares paint to target; this is only what the player sees).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/tables/Catalog.h"
#include "content/tables/ColourVision.h"
#include "content/tables/PaintPalette.h"
#include "content/tables/Primer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/MeshFilter.h"
#include "support/GlWorld.h"

using namespace engine;

namespace {

constexpr int kSize = 256;

class PrimerLook : public smtest::GlWorldOf<kSize, kSize> {
protected:
    // A part filling the view, its left half painted (mask alpha 0) and its right half primer.
    MaterialPtr PaintedPart() {
        GameObject* camGo = GameObject::Create("camera");
        camGo->transform()->SetPosition({0, 0, -5});
        auto* cam = camGo->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(1);
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        mesh->normals.assign(4, glm::normalize(Vec3(0.2f, 0.3f, -1)));
        mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->submeshes = {{0, 2, 1, 0, 3, 2}};
        auto mask = std::make_shared<Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                mask->SetPixel(x, y, x < 8 ? Color32{255, 255, 255, 0} : Color32{0, 0, 0, 255});
        auto material = Material::Create(ShaderKind::Lit, Color::White(), "part");
        material->SetMaskTexture(mask);
        GameObject* go = GameObject::Create("part");
        go->AddComponent<MeshFilter>()->mesh = mesh;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        return material;
    }
    // Mean colour and mean distance from it (largest channel) over a block well inside a half.
    struct Patch {
        float mean[3] = {0, 0, 0};
        float spread = 0;
    };
    Color32 At(int x, int y) const { return frame_[static_cast<std::size_t>(y * kSize + x)]; }
    Patch Measure(int x0) const {
        Patch p;
        constexpr int n = 64, y0 = kSize / 2 - n / 2;
        for (int y = y0; y < y0 + n; ++y)
            for (int x = x0; x < x0 + n; ++x) {
                const Color32 c = At(x, y);
                p.mean[0] += c.r, p.mean[1] += c.g, p.mean[2] += c.b;
            }
        for (float& m : p.mean)
            m /= n * n;
        for (int y = y0; y < y0 + n; ++y)
            for (int x = x0; x < x0 + n; ++x) {
                const Color32 c = At(x, y);
                p.spread += std::max(
                    {std::abs(c.r - p.mean[0]), std::abs(c.g - p.mean[1]), std::abs(c.b - p.mean[2])});
            }
        p.spread /= n * n;
        return p;
    }
    // How far, on average, a primer pixel lies from the paint's colour (largest channel).
    float DistanceFromPaint(const Patch& paint, int x0) const {
        constexpr int n = 64, y0 = kSize / 2 - n / 2;
        float sum = 0;
        for (int y = y0; y < y0 + n; ++y)
            for (int x = x0; x < x0 + n; ++x) {
                const Color32 c = At(x, y);
                sum += std::max({std::abs(c.r - paint.mean[0]), std::abs(c.g - paint.mean[1]),
                                 std::abs(c.b - paint.mean[2])});
            }
        return sum / (n * n);
    }
    std::vector<Color32> frame_;
};

TEST_F(PrimerLook, NoPaintOfThePalettePassesForPrimerAndPaintIsAnEvenCoat) {
    MaterialPtr part = PaintedPart();
    for (content::PaintColor c : content::ColorPanel()) {
        SCOPED_TRACE(std::string(content::PaintColorName(c)));
        part->SetColor(content::PaintColorValue(c));
        Step();
        frame_ = gl_->ReadFrame();
        ASSERT_EQ(frame_.size(), static_cast<std::size_t>(kSize * kSize));
        const Patch paint = Measure(32), primer = Measure(kSize / 2 + 32);
        EXPECT_GT(DistanceFromPaint(paint, kSize / 2 + 32), 24.f) << "primer and paint look alike";
        EXPECT_LT(paint.spread, 4.f) << "paint is smooth";
        EXPECT_GT(primer.spread, 10.f) << "primer is patterned";
    }
}

// What a stroke changes, texel by texel: the CIEDE2000 difference between each primer texel and
// the coat that covers it, averaged over the patch. 20 is well past "another shade" (2 is the
// least a trained eye sees side by side, 10 two greys a player tells apart when still): a stroke
// must show at a glance on a phone held at arm's length, moving, on a small part like the laces.
float MeanStrokeChange(const std::vector<Color32>& frame, const float paint[3], int x0) {
    constexpr int n = 64, y0 = kSize / 2 - n / 2;
    const content::Lab coat = content::ToLab({paint[0] / 255.f, paint[1] / 255.f, paint[2] / 255.f, 1});
    float sum = 0;
    for (int y = y0; y < y0 + n; ++y)
        for (int x = x0; x < x0 + n; ++x) {
            const Color32 c = frame[static_cast<std::size_t>(y * kSize + x)];
            sum += content::DeltaE2000(coat, content::ToLab({c.r / 255.f, c.g / 255.f, c.b / 255.f, 1}));
        }
    return sum / (n * n);
}

TEST_F(PrimerLook, EveryPaintOfThePaletteChangesWhatItCoversAtAGlance) {
    MaterialPtr part = PaintedPart();
    float least = 1e9f;
    for (content::PaintColor c : content::ColorPanel()) {
        SCOPED_TRACE(std::string(content::PaintColorName(c)));
        const Color coat = content::PaintColorValue(c);
        part->SetColor(coat);
        part->SetPrimerColor(content::PrimerUnder(coat));
        Step();
        frame_ = gl_->ReadFrame();
        ASSERT_EQ(frame_.size(), static_cast<std::size_t>(kSize * kSize));
        const float change = MeanStrokeChange(frame_, Measure(32).mean, kSize / 2 + 32);
        EXPECT_GE(change, 20.f) << "a stroke of it hardly shows";
        least = std::min(least, change);
    }
    RecordProperty("least_stroke_change", std::to_string(least));
}

// The first stroke of a new player's first level is a bold colour: it shows the moment the
// brush moves, whatever the primer.
TEST(TutorialLevel, OpensOnABoldColour) {
    const auto& first = content::Categories().at(0).levels.at(0);
    ASSERT_FALSE(first.partColors.empty());
    const content::Lab lab = content::ToLab(content::PaintColorValue(first.partColors[0]));
    EXPECT_GE(std::hypot(lab.a, lab.b), 50.f)
        << content::PaintColorName(first.partColors[0]) << " is not bold";
}

} // namespace
