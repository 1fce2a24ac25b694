/*
 * Turns a colour and a tolerance into a byte range per channel and counts the texels inside it.
 * The count is kept through the attached canvas while the component is enabled and redone on each
 * read otherwise. A new colour or tolerance must update the range before the recount, since the
 * tally carries the bounds it is counted with.
 */
#include "platform/paint/ColorCounter.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/PaintService.h"
#include "platform/paint/PaintableMesh.h"
#include "platform/scene/GameObject.h"

namespace engine {

void ColorCounter::UpdateRange() {
    const int tol = static_cast<int>(std::lround(tolerance_ * 255.f));
    const float ch[4] = {color_.r, color_.g, color_.b, color_.a};
    for (int i = 0; i < 4; ++i) {
        // A NaN or infinite channel is taken as 0, since rounding it to an integer has no useful
        // result.
        const float v = std::isfinite(ch[i]) ? Clamp01(ch[i]) : 0.f;
        const int c = static_cast<int>(std::lround(v * 255.f));
        // White with tolerance 0.05 gives c = 255 and tol = 13 (12.75 rounded), so the range is
        // 242 to 255. The limits keep the results from wrapping around in a byte.
        tally_.lo[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::max(0, c - tol));
        tally_.hi[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::min(255, c + tol));
    }
}

void ColorCounter::SetTexture(TexturePtr texture) {
    const bool counting = counting_;
    Unbind();
    texture_ = std::move(texture);
    canvas_ = PaintCanvas::For(texture_);
    if (counting) Bind();
}

void ColorCounter::SetColor(Color c) {
    color_ = c;
    UpdateRange();
    if (canvas_) canvas_->Recount(tally_);
}

void ColorCounter::SetTolerance(float t) {
    tolerance_ = std::isfinite(t) ? Clamp01(t) : 0.05f;
    UpdateRange();
    if (canvas_) canvas_->Recount(tally_);
}

void ColorCounter::Bind() {
    // Once found, the mesh's texture stays in texture_, so a later enable does not ask the mesh
    // again.
    if (!texture_)
        if (auto* p = GetComponent<PaintableMesh>()) texture_ = p->paintTexture();
    canvas_ = PaintCanvas::For(texture_);
    UpdateRange();
    if (canvas_) canvas_->Attach(&tally_);
    counting_ = true;
}

void ColorCounter::Unbind() {
    if (canvas_ && counting_) canvas_->Detach(&tally_);
    counting_ = false;
}

void ColorCounter::Refresh() const {
    if (!canvas_) return;
    if (counting_)
        canvas_->Sync();
    else
        canvas_->Recount(tally_);
}

void ColorCounter::EngineEnable() {
    Bind();
    gameObject()->world().Service<PaintService>().Register(this);
}

void ColorCounter::EngineDisable() {
    Unbind();
    if (auto* s = gameObject()->world().FindService<PaintService>()) s->Unregister(this);
}

std::int64_t ColorCounter::count() const {
    if (!canvas_) return 0;
    Refresh();
    return tally_.count;
}

std::int64_t ColorCounter::total() const { return canvas_ ? canvas_->texelCount() : 0; }

float ColorCounter::ratio() const {
    const std::int64_t n = total();
    return n > 0 ? static_cast<float>(static_cast<double>(count()) / static_cast<double>(n)) : 0.f;
}

std::int64_t ColorCounter::RecountMatches() const {
    const TexturePtr& tex = canvas_ ? canvas_->texturePtr() : texture_;
    if (!tex) return 0;
    // Copying the tally brings its lo and hi bounds along, and the scan leaves the running one
    // untouched.
    ColorTally fresh = tally_;
    PaintCanvas::Count(*tex, fresh);
    return fresh.count;
}

} // namespace engine
