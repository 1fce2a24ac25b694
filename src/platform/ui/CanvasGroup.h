// Fades and gates a whole branch of the UI: alpha multiplies every graphic below (and the
// alpha of groups below), interactable and blocksRaycasts switch off presses for the branch.
//
// By default a group at alpha 0 still takes presses, as on the big engines (an invisible
// button is still a button). With stopsInputAtZeroAlpha set, a fully transparent group
// neither takes nor blocks presses, so presses reach what lies below.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { Store(interactable_, v); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { Store(blocksRaycasts_, v); }
    // Groups above this one do not apply to this branch.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { Store(ignoreParentGroups_, v); }
    bool stopsInputAtZeroAlpha() const { return stopsInputAtZeroAlpha_; }
    void SetStopsInputAtZeroAlpha(bool v) { Store(stopsInputAtZeroAlpha_, v); }

    // What this group contributes once its own alpha is taken into account.
    bool EffectiveInteractable() const { return interactable_ && !(stopsInputAtZeroAlpha_ && alpha_ <= 0.f); }
    bool EffectiveBlocksRaycasts() const {
        return blocksRaycasts_ && !(stopsInputAtZeroAlpha_ && alpha_ <= 0.f);
    }

protected:
    void EngineAwake() override;
    void EngineDestroy() override;

private:
    // Every setting reaches the canvas above: a change redraws the branch.
    void Store(bool& field, bool v);

    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
    bool stopsInputAtZeroAlpha_ = false;
};

// The combined effect of every group from t up to the root (or to a group that ignores its
// parents).
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class Transform;
GroupState GroupStateAt(const Transform* t);

} // namespace engine
