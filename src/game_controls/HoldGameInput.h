// Holds the game's painting input while its object is active and the component enabled. A panel
// over the game (the privacy notice, the shop and its buy panel, the daily and new-shoe popups,
// the developer panel and the debug ads) takes the interface's presses, but the controller reads
// the pointer itself, as on the big engines: a swipe or a hold on the panel would paint the shoe
// behind it. While any of them shows, the controller counts as held (`inputHolds`), whatever the
// others and the level popup do.
#pragma once
#include "platform/scene/MonoBehaviour.h"

namespace newScripts {
class GameManager;
}

class HoldGameInput : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<newScripts::GameManager> held_;
};
