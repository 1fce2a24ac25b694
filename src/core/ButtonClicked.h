// The older colour button: a fixed colour of its own table, handed to the controller's brush
// when the button that is currently selected (the one just pressed) carries this component.
// Its table differs from the paint palette on purpose. The game scene has no such button.
#pragma once
#include <cstdint>

#include "platform/base/Color.h"
#include "platform/scene/MonoBehaviour.h"

namespace newScripts {

class GameManager;

class ButtonClicked : public engine::MonoBehaviour {
public:
    enum class colorButton : std::int32_t {
        Red,
        Black,
        Green,
        Yellow,
        White,
        Gray,
        Blue,
        Pink,
        LightBlue,
        Purple,
        Orange,
        Cream,
        LightRed,
    };

    engine::Ref<GameManager> gameManager;
    bool buttonClicked = true;
    engine::Color buttonColor;
    colorButton currentButtonColor = colorButton::Red;

    void Start() override;
    void SwitchColor();

    // The colour of a value of the table; false for a value outside it.
    static bool ColorOf(colorButton value, engine::Color& out);
};

} // namespace newScripts
