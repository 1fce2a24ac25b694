/*
 * Gives materials their starting look by shader kind, a serial from one shared counter, and a
 * queue that follows the blend mode until one is set.
 */
#include "platform/render/Material.h"

namespace engine {

namespace {
std::uint64_t NextMaterialSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
} // namespace

Material::Material(ShaderKind shader, std::string name_)
    : name(std::move(name_)), shader_(shader), serial_(NextMaterialSerial()) {
    // These defaults apply at construction only; a later SetShader leaves blend mode and colour as
    // they are.
    if (shader_ == ShaderKind::Particles) blend_ = BlendMode::Alpha;
    if (shader_ == ShaderKind::Lock) color_ = Color{0.14f, 0.15f, 0.19f, 1.f};
}

MaterialPtr Material::Create(ShaderKind shader, std::string name) {
    return std::make_shared<Material>(shader, std::move(name));
}

MaterialPtr Material::Create(ShaderKind shader, Color color, std::string name) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->SetColor(color);
    return m;
}

MaterialPtr Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // The copy above carries the source's serial too, so without this both would count as one
    // material.
    m->serial_ = NextMaterialSerial();
    m->name = name + " (Instance)";
    return m;
}

int Material::renderQueue() const {
    // Any negative value means unset, so SetRenderQueue(-1) brings back the default.
    if (renderQueue_ >= 0) return renderQueue_;
    return blend_ == BlendMode::Opaque ? kRenderQueueOpaque : kRenderQueueTransparent;
}

} // namespace engine
