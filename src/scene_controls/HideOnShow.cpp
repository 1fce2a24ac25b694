/*
 * Switches the listed objects off whenever its own is enabled, skipping empty entries.
 */
#include "scene_controls/HideOnShow.h"

#include "platform/scene/GameObject.h"

void HideOnShow::OnEnable() {
    for (auto& target : targets)
        if (target) target->SetActive(false);
}
