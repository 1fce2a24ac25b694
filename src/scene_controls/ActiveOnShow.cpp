/*
 * Gives the listed objects one shared state on each enable, passing over empty references.
 */
#include "scene_controls/ActiveOnShow.h"

#include "platform/scene/GameObject.h"

void ActiveOnShow::OnEnable() {
    for (auto& target : targets)
        if (target) target->SetActive(active);
}
