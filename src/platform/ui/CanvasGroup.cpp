/*
 * Registers each group with the rect transform it sits on, and folds the groups met on the way up
 * a hierarchy into one GroupState. The setters mark the UI changed only when a value really
 * differs, so repeated calls do not force a new batch.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void CanvasGroup::EngineAwake() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetUiGroup(this, true);
}
void CanvasGroup::EngineDestroy() {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetUiGroup(this, false);
}

void CanvasGroup::SetAlpha(float a) {
    // NaN fails the first comparison and becomes 0; stored as it is, it would never equal alpha_
    // and would mark a change on every call.
    a = a >= 0.f ? (a <= 1.f ? a : 1.f) : 0.f;
    if (a == alpha_) return;
    alpha_ = a;
    if (Transform* t = transform()) t->MarkUiChangedIfActive();
}

void CanvasGroup::Store(bool& field, bool v) {
    if (field == v) return;
    field = v;
    if (Transform* t = transform()) t->MarkUiChangedIfActive();
}

GroupState GroupStateAt(const Transform* t) {
    GroupState s;
    for (; t; t = t->parent()) {
        auto* rt = dynamic_cast<const RectTransform*>(t);
        const CanvasGroup* g = rt ? rt->uiParts().group : nullptr;
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
        // either.
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->EffectiveInteractable();
        s.blocksRaycasts = s.blocksRaycasts && g->EffectiveBlocksRaycasts();
        if (g->ignoreParentGroups()) break;
    }
    return s;
}

} // namespace engine
