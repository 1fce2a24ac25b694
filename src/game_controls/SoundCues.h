// The game heard: a listener beside the controller that watches the game's moments and plays
// their sounds, without the game's classes knowing.
//
// Each frame it compares what it saw the frame before: the brush advancing along its part (the
// spray loop, its volume and pitch following the brush's speed), parts finished, stars lit, the
// victory screen and the new-shoe popup showing, popups opening and closing, the coins counting
// up or being spent. Every press of a button of the world answers with a tap (a colour's button
// with its own pick sound).
//
// Once every sound is made, the music loop plays under it all (it carries on across scene
// loads) and steps back under the fanfare and the new-shoe reveal, the mixer gliding it down
// and up again.
//
// The sound switch is the player's and is kept under "SoundEnabled" (1 on, 0 off; on when
// missing), read when the scene starts; off, it silences everything, the music too. The music
// switch beside it is kept the same way under "MusicEnabled" and silences only the music.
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
    static constexpr const char* kMusicKey = "MusicEnabled";

    // How loud each cue plays, times its clip's own level: the rewards (coin ticks, stars, the
    // fanfare) stand well above the spray, which is heard all through a level, and the music
    // sits under everything.
    static constexpr float kTapVolume = 0.6f, kColorPickVolume = 0.8f;
    static constexpr float kSprayQuiet = 0.25f, kSprayFull = 0.7f; // slow to full speed
    static constexpr float kPartDoneVolume = 0.6f, kStarVolume = 0.7f, kFanfareVolume = 0.8f;
    static constexpr float kRevealVolume = 0.8f, kPopupVolume = 0.6f, kPurchaseVolume = 0.8f;
    static constexpr float kDailyClaimVolume = 0.8f, kCoinTickVolume = 1.f, kMusicVolume = 1.3f;
    // Seconds: the spray swells in and dies away (a loop cut anywhere would click), the music
    // comes in slowly and leaves a little faster.
    static constexpr float kSprayFadeIn = 0.12f, kSprayFadeOut = 0.08f;
    static constexpr float kMusicFadeIn = 2.f, kMusicFadeOut = 0.4f;

    engine::Ref<newScripts::GameManager> gameManager;
    // The sound button, shown and hidden with the haptics button beside it (the tutorial and
    // the victory screen hide that one), and its "off" mark, shown while the switch is off.
    engine::Ref<engine::GameObject> soundButton;
    engine::Ref<engine::GameObject> soundDisable;
    // The music button, shown and hidden with the sound button, and its "off" mark.
    engine::Ref<engine::GameObject> musicButton;
    engine::Ref<engine::GameObject> musicDisable;
    // Objects whose showing and hiding is a popup opening and closing; the controller's level
    // popup, shop and daily reward are added at the start.
    std::vector<engine::Ref<engine::GameObject>> popups;

    void ToggleSound();
    void ToggleMusic();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Spray(float advance);
    void Watch();
    void FollowMusic();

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
    bool music_ = true; // the music switch
    std::vector<bool> popupShown_;
};
