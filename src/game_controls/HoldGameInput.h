// Holds the game's painting input while its object is active. A full-screen panel over the
// game (the privacy notice of a first start, over the tutorial's level) takes the interface's
// presses, but the controller reads the pointer itself, as on the big engines: a press on the
// panel would paint the shoe behind it. From the panel's first frame the controller counts as
// on its menus (`onShop`), and gets its own state back when the panel goes.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace newScripts {
class GameManager;
}

class HoldGameInput : public engine::MonoBehaviour {
public:
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<newScripts::GameManager> held_;
    bool wasOnShop_ = false;
};
