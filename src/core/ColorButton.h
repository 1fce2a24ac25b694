// A button of the colour panel: picks its colour's part(s) for painting and shows whether its
// colour is the current one (the animator's "selected" look).
#pragma once
#include "core/ColorInformations.h"
#include "platform/scene/MonoBehaviour.h"

namespace engine {
class Animator;
class Button;
} // namespace engine

class ColorButton : public engine::MonoBehaviour {
public:
    // Index, in the current level's part list, of the part this button paints; set when a
    // level starts, 0 after a reset.
    int idButton = 0;
    engine::Ref<engine::Animator> animator;
    ColorInformationsPtr ColorInformation;
    engine::Ref<engine::Button> button;

    // Takes the animator and button of the button's own object, as an editor would when the
    // component is added.
    void Reset();
    void Start() override;

    void OnClick();
    // Only a shown button changes its look; a hidden one keeps its last state.
    void SetCurrentButton(bool current);
    void ResetValue();
    void NotInteractable();
};
