/*
 * Gives the brush the fixed colour of the button that was just pressed. SwitchColor finds that
 * button through the event system, looks its value up with ColorOf and passes the colour to the
 * game manager.
 */
#include "core/ButtonClicked.h"

#include "core/GameManager.h"
#include "platform/ui/EventSystem.h"

namespace newScripts {

void ButtonClicked::Start() { buttonClicked = false; }

// Leaves out untouched when it returns false, so the result has to be checked before the colour is
// used.
bool ButtonClicked::ColorOf(colorButton value, engine::Color& out) {
    switch (value) {
    case colorButton::Red:
        out = {1, 0, 0, 1};
        return true;
    case colorButton::Black:
        out = {0, 0, 0, 1};
        return true;
    case colorButton::Green:
        out = {0, 1, 0, 1};
        return true;
    case colorButton::Yellow:
        out = {1, 0.9215686f, 0.01568628f, 1};
        return true;
    case colorButton::White:
        out = {1, 1, 1, 1};
        return true;
    case colorButton::Gray:
        out = {0.5f, 0.5f, 0.5f, 1};
        return true;
    case colorButton::Blue:
        out = {0, 0, 1, 1};
        return true;
    case colorButton::Pink:
        out = {1, 0.6462264f, 0.9492261f, 1};
        return true;
    case colorButton::LightBlue:
        out = {0, 0.8662651f, 1, 1};
        return true;
    case colorButton::Purple:
        out = {0.7773685f, 1, 1, 1};
        return true;
    case colorButton::Orange:
        out = {0, 0.5615010f, 0, 1};
        return true;
    case colorButton::Cream:
        out = {0.9647059f, 0.8509805f, 0.4745098f, 1};
        return true;
    case colorButton::LightRed:
        out = {0.8274511f, 0.4509804f, 0.3254902f, 1};
        return true;
    }
    return false;
}

void ButtonClicked::SwitchColor() {
    auto* events = engine::EventSystem::current();
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return;
    // The colour comes from the selected object's component, which may be another instance than
    // this one; the game manager used below is this instance's own.
    auto* clicked = selected->GetComponent<ButtonClicked>();
    if (!clicked) return;
    engine::Color color;
    // A value outside the table or an unset manager leaves the brush colour as it was.
    if (!ColorOf(clicked->currentButtonColor, color) || !gameManager) return;
    gameManager->ChangeBrushColor(color);
}

} // namespace newScripts
