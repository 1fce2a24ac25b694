// Materials: how a surface is shaded. A material is a shared asset (std::shared_ptr); many
// renderers may point at one. MeshRenderer::material() gives a renderer its own copy on first
// access, so changing that copy's colour touches only that renderer, while changing a shared
// material changes every renderer that uses it.
//
// Shader kinds:
//   Lit       the shoe look: key light, hemispheric ambient, a rim term. With a mask texture,
//             texels whose mask alpha is 0 (painted) show colour x main texture, texels whose
//             alpha is 1 (unpainted) show the matte primer; the edge between them is smoothed.
//             Without a mask the whole surface counts as painted.
//   Unlit     colour x main texture x vertex colour, no lighting.
//   Lock      a flat dark silhouette with a faint rim (locked shoes in menus).
//   Particles colour x main texture x vertex colour; alpha-blended by default.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/resources/Texture2D.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Lock, Particles };
enum class BlendMode { Opaque, Alpha, Additive };
// Which faces are skipped. Faces whose cross-product normal, (b - a) x (c - a), points towards
// the camera are front faces. Off (both sides, lit from the side facing the camera) suits the
// open surfaces of a shoe.
enum class CullMode { Off, Back, Front };

// Render queues as on the big engines: opaque geometry first, blended geometry after it.
inline constexpr int kRenderQueueOpaque = 2000;
inline constexpr int kRenderQueueTransparent = 3000;
// Queues at or above this draw back to front without writing depth.
inline constexpr int kRenderQueueFirstTransparent = 2500;

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
    static MaterialPtr Create(ShaderKind shader, std::string name = {});
    static MaterialPtr Create(ShaderKind shader, Color color, std::string name = {});
    // A copy that shares the textures; named "<name> (Instance)".
    MaterialPtr Clone() const;

    std::string name;

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind s) { shader_ = s; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void SetMainTexture(TexturePtr t) { mainTexture_ = std::move(t); }
    // Painted where alpha is 0, primer where alpha is 1 (Lit only).
    const TexturePtr& maskTexture() const { return maskTexture_; }
    void SetMaskTexture(TexturePtr t) { maskTexture_ = std::move(t); }
    // The unpainted look of a Lit surface.
    Color primerColor() const { return primerColor_; }
    void SetPrimerColor(Color c) { primerColor_ = c; }

    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode b) { blend_ = b; }
    CullMode cullMode() const { return cull_; }
    void SetCullMode(CullMode c) { cull_ = c; }
    // Defaults to kRenderQueueOpaque for opaque materials, kRenderQueueTransparent for blended
    // ones, until set explicitly.
    int renderQueue() const;
    void SetRenderQueue(int q) { renderQueue_ = q; }
    bool transparent() const { return renderQueue() >= kRenderQueueFirstTransparent; }

    // Identifies the material for batching and sorting; a clone gets a new one.
    std::uint64_t Serial() const { return serial_; }

private:
    // Lock starts dark and Particles alpha-blended: what those kinds are for.
    ShaderKind shader_;
    Color color_ = Color::White();
    Color primerColor_{0.76f, 0.76f, 0.75f, 1.f};
    TexturePtr mainTexture_;
    TexturePtr maskTexture_;
    BlendMode blend_ = BlendMode::Opaque;
    CullMode cull_ = CullMode::Off;
    int renderQueue_ = -1;
    std::uint64_t serial_;
};

} // namespace engine
