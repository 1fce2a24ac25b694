/*
 * Passes a press of a colour button on to the game controller, which recolours the brush and
 * switches to that colour's parts, and lets the controller mark the button, lock it or reset it.
 */
#include "core/ColorButton.h"

#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"

void ColorButton::Reset() {
    animator = GetComponent<engine::Animator>();
    button = GetComponent<engine::Button>();
}

void ColorButton::Start() {
    if (!button) return;
    // The button may be another object's, or outlive this component.
    button->onClick.AddListener([self = engine::Ref<ColorButton>(this)] {
        if (self) self->OnClick();
    });
}

void ColorButton::OnClick() {
    auto* gm = newScripts::GameManager::Instance();
    if (!gm || !ColorInformation) return;
    gm->ChangeBrushColor(ColorInformation->Color());
    gm->SwitchParts(idButton, ColorInformation->RealColor());
    // Marked last, because SwitchParts takes the mark off the buttons of all the level's parts,
    // this one included.
    SetCurrentButton(true);
}

void ColorButton::SetCurrentButton(bool current) {
    if (!gameObject()->activeInHierarchy() || !animator) return;
    animator->SetBool("selected", current);
}

void ColorButton::ResetValue() {
    idButton = 0;
    if (button) button->SetInteractable(true);
}

void ColorButton::NotInteractable() {
    if (button) button->SetInteractable(false);
}
