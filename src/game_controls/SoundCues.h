// The game heard: a listener beside the controller that watches the game's moments and plays
// their sounds, without the game's classes knowing.
//
// Each frame it compares what it saw the frame before: the brush advancing along its part (the
// spray loop, its volume and pitch following the brush's speed), parts finished, stars lit, the
// victory screen and the new-shoe popup showing, popups opening and closing, the coins counting
// up or being spent. Every press of a button of the world answers with a tap (a colour's button
// with its own pick sound).
//
// The sound switch is the player's and is kept under "SoundEnabled" (1 on, 0 off; on when
// missing), read when the scene starts.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/scene/MonoBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace newScripts {
class GameManager;
}

class SoundCues : public engine::MonoBehaviour {
public:
    static constexpr const char* kEnabledKey = "SoundEnabled";

    engine::Ref<newScripts::GameManager> gameManager;
    // The sound button, shown and hidden with the haptics button beside it (the tutorial and
    // the victory screen hide that one), and its "off" mark, shown while the switch is off.
    engine::Ref<engine::GameObject> soundButton;
    engine::Ref<engine::GameObject> soundDisable;
    // Objects whose showing and hiding is a popup opening and closing; the controller's level
    // popup, shop and daily reward are added at the start.
    std::vector<engine::Ref<engine::GameObject>> popups;

    void ToggleSound();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Spray(float advance);
    void Watch();

    engine::UiEvent<engine::Button&>::Listener pressListener_;
    engine::VoiceId spray_ = 0;
    float progress_ = -1.f; // the brush's distance along every part, last frame
    int partsDone_ = 0;
    int starsLit_ = 0;
    int coins_ = 0;
    int updates_ = 0;
    std::string coinLabel_;
    float lastTick_ = -1.f;
    bool victoryShown_ = false;
    bool metaShown_ = false;
    std::vector<bool> popupShown_;
};
