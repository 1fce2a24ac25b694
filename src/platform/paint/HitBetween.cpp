/*
 * Each HitNow casts the segment, gathers the brushes, spaces stamps from the last hit to the new
 * one and hands the whole set to each enabled brush. hasLast_ and last_ carry the stroke from one
 * call to the next; a miss clears hasLast_, so the next hit starts with a single stamp.
 */
#include "platform/paint/HitBetween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace engine {

void HitBetween::SetConnectorSpacing(float share) {
    connectorSpacing_ = std::isfinite(share) ? std::clamp(share, 0.01f, 100.f) : 0.5f;
}

void HitBetween::ClearHitCache() {
    brushes_.clear();
    hasHit_ = false;
    hit_ = {};
}

void HitBetween::EngineEnable() { gameObject()->world().Service<PaintService>().Register(this); }

void HitBetween::EngineDisable() {
    ResetConnector();
    if (auto* s = gameObject()->world().FindService<PaintService>()) s->Unregister(this);
}

void HitBetween::HitNow() {
    if (!isActiveAndEnabled()) return;
    Transform* a = pointA.get();
    Transform* b = pointB.get();
    auto& service = gameObject()->world().Service<PaintService>();
    PaintHit hit;
    if (!a || !b || !service.Linecast(a->position(), b->position(), layerMask_, hit)) {
        hasHit_ = false;
        stamps_.clear();
        ResetConnector(); // leaving the surface ends the stroke
        return;
    }
    hasHit_ = true;
    hit_ = hit;

    std::erase_if(brushes_, [](const Ref<PaintSphere>& r) { return !r; });
    // The children are searched only when no brush is left, so one added later goes unseen until
    // ClearHitCache.
    if (brushes_.empty())
        for (auto* s : gameObject()->GetComponentsInChildren<PaintSphere>())
            brushes_.emplace_back(s);
    float radius = 0;
    // The smallest enabled brush sets the spacing, so the stamps lie close enough for the thinnest
    // stroke too.
    for (auto& ref : brushes_)
        if (ref->isActiveAndEnabled()) radius = radius > 0 ? std::min(radius, ref->radius()) : ref->radius();

    const Vec3 p = hit.point;
    stamps_.clear();
    if (connectHits_ && hasLast_ && radius > 0) {
        const float step = connectorSpacing_ * radius;
        const float dist = glm::length(p - last_);
        // With spacing 0.5, radius 0.4 and a jump of 0.7, the step is 0.2 and ceil(3.5) gives 4
        // stamps 0.175 apart. The lower bound of 1 still paints when the hit has not moved.
        const int n = std::clamp(static_cast<int>(std::ceil(dist / step)), 1, maxConnectorStamps_);
        for (int k = 1; k <= n; ++k)
            stamps_.push_back(glm::mix(last_, p, static_cast<float>(k) / static_cast<float>(n)));
    } else {
        stamps_.push_back(p);
    }
    // The frame's stamps go as one application, so a soft or see-through brush lays an even
    // stroke instead of piling up where the stamps overlap.
    for (auto& ref : brushes_)
        if (PaintSphere* b = ref.get(); b && b->isActiveAndEnabled()) b->PaintAt(stamps_);
    last_ = p;
    hasLast_ = true;
}

} // namespace engine
