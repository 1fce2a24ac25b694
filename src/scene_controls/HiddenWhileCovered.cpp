#include "scene_controls/HiddenWhileCovered.h"

#include "platform/scene/GameObject.h"

void HiddenWhileCovered::LateUpdate() {
    if (!target) return;
    bool covered = false;
    for (const auto& c : covers)
        covered = covered || (c && c->activeInHierarchy());
    if (target->activeSelf() == covered) target->SetActive(!covered);
}

// The popup closes: its title is back for the next time it opens.
void HiddenWhileCovered::OnDisable() {
    if (target) target->SetActive(true);
}
