/*
 * Switches off its remaining targets whenever the component is enabled.
 */
#include "scenes/HideOnShow.h"

#include "platform/scene/GameObject.h"

namespace scenes {

void HideOnShow::OnEnable() {
    for (auto& target : targets)
        if (target) target->SetActive(false);
}

} // namespace scenes
