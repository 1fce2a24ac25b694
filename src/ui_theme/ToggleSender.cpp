/*
 * Polls the toggle instead of listening for changes, so new wording in either string also shows at
 * the next Update.
 */
#include "ui_theme/ToggleSender.h"

#include "platform/base/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace engine;

void ToggleSender::Start() {
    SM_CHECK_SAY(GetComponent<Toggle>() && ToggleText,
                 "ToggleSender: " + gameObject()->name() + " needs its own toggle and a label");
}

void ToggleSender::Update() {
    auto* own = GetComponent<Toggle>();
    // Quiet, because Start has already reported it.
    if (!own || !ToggleText) return;
    ToggleText->SetText(own->isOn() ? ToggleOn : ToggleOff);
}
