/*
 * Turns the live particles of a ParticleSystem into billboards and passes them to the draw
 * context. Enabling registers the renderer with the world's RenderHooks and disabling removes it.
 * Draw() builds the quads, sorts them by depth if the material is transparent, and submits them.
 * The material may be shared with others or private to this renderer, and own_ records which.
 */
#include "platform/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderHooks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

// A white disc that fades at its rim, so untextured particles read as soft dots. Never freed:
// a texture's destructor reports to a list that may already be gone at exit.
const TexturePtr& SoftDot() {
    static const TexturePtr* tex = new TexturePtr([] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture2D>(n, n);
        t->name = "Default-Particle";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
                // Opaque out to two thirds of the radius, then a linear fade: at 0.8 of the radius
                // alpha is 0.6, stored as 153. The clamp zeroes the corners, which lie beyond the
                // rim.
                const float a = Clamp01((1.f - std::sqrt(dx * dx + dy * dy)) * 3.f);
                t->SetPixel(x, y, Color32{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255.f))});
            }
        return t;
    }());
    return *tex;
}

MaterialPtr DefaultMaterial() {
    auto m = Material::Create(ShaderKind::Particles, "Default-Particle");
    m->SetMainTexture(SoftDot());
    return m;
}

} // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : material_(DefaultMaterial()) {}

// Takes the renderer off the RenderHooks list if it is still on it, so that the list keeps no
// pointer to a destroyed object.
ParticleSystemRenderer::~ParticleSystemRenderer() { EngineDisable(); }

void ParticleSystemRenderer::SetSharedMaterial(MaterialPtr m) {
    // The assigned material belongs to the caller, so material() must clone it before handing it
    // out for changes.
    own_ = false;
    if (m && !m->mainTexture()) {
        // An untextured particle would draw as a square: this renderer's copy gets the dot.
        m = m->Clone();
        m->SetMainTexture(SoftDot());
        // This clone is already private, so material() will not copy it again.
        own_ = true;
    }
    material_ = std::move(m);
}

MaterialPtr ParticleSystemRenderer::material() {
    // Only the first call after an assignment copies; later calls return the same object, so
    // earlier changes to it persist. A null material becomes the default one.
    if (!own_) {
        material_ = material_ ? material_->Clone() : DefaultMaterial();
        own_ = true;
    }
    return material_;
}

void ParticleSystemRenderer::EngineEnable() {
    // hooks_ doubles as the "registered" flag, which keeps a repeated enable from adding the
    // drawable twice.
    if (hooks_) return;
    hooks_ = &gameObject()->world().Service<RenderHooks>();
    hooks_->AddDrawable(this);
}

void ParticleSystemRenderer::EngineDisable() {
    if (!hooks_) return;
    hooks_->RemoveDrawable(this);
    hooks_ = nullptr;
}

const GameObject* ParticleSystemRenderer::DrawableObject() const {
    return enabled() ? gameObject() : nullptr;
}

int ParticleSystemRenderer::DrawQueue() const {
    return material_ ? material_->renderQueue() : kRenderQueueTransparent;
}

void ParticleSystemRenderer::BuildBillboards(std::vector<Billboard>& out) const {
    out.clear();
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    const bool local = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
    const Mat4& toWorld = transform()->localToWorldMatrix();
    const Vec3 s = glm::abs(transform()->lossyScale());
    // A quad has one size, so the largest axis decides: a scale of (1, 2, 0.5) doubles it. The
    // absolute value above keeps a mirrored object from giving negative sizes. World-space
    // particles ignore the object's scale.
    const float scale = local ? std::max({s.x, s.y, s.z}) : 1.f;
    out.reserve(ps->particles().size());
    for (const Particle& p : ps->particles()) {
        Billboard b;
        b.center = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
        b.size = Vec2(p.startSize * scale);
        b.color = Color32::From(p.startColor);
        out.push_back(b);
    }
}

void ParticleSystemRenderer::Draw(DrawContext& context) {
    if (!material_) return;
    BuildBillboards(scratch_);
    if (scratch_.empty()) return;
    if (material_->transparent()) {
        // Far to near within the system, so nearer particles blend over farther ones.
        const Vec3 eye = context.cameraPosition(), fwd = context.cameraForward();
        depths_.resize(scratch_.size());
        for (std::size_t i = 0; i < scratch_.size(); ++i)
            depths_[i] = glm::dot(scratch_[i].center - eye, fwd);
        order_.resize(scratch_.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
        // Sorting indices leaves the depths in place for the comparison, and the stable sort keeps
        // particles of equal depth in their list order.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return depths_[a] > depths_[b]; });
        sorted_.clear();
        for (std::size_t i : order_)
            sorted_.push_back(scratch_[i]);
        // Swapping instead of copying lets both vectors keep their capacity for the next draw.
        scratch_.swap(sorted_);
    }
    context.DrawBillboards(*material_, scratch_);
}

} // namespace engine
