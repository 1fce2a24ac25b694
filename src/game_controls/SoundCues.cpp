#include "game_controls/SoundCues.h"

#include <algorithm>

#include "content/assembly/GameSounds.h"
#include "core/ColorButton.h"
#include "core/GameManager.h"
#include "core/Levels.h"
#include "core/Stars.h"
#include "menus/PopupShowButton.h"
#include "menus/PopupShowLevel.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/audio/Audio.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

using content::GameSounds;
using engine::Audio;
using engine::PlayerPrefs;

namespace {

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// The brush's painting speed in path units a second at which the spray sounds at its fullest.
constexpr float kFullSpraySpeed = 1.5f;

} // namespace

void SoundCues::Start() {
    Audio::SetEnabled(PlayerPrefs::GetInt(kEnabledKey, 1) != 0);
    if (soundDisable) soundDisable->SetActive(!Audio::enabled());
    music_ = PlayerPrefs::GetInt(kMusicKey, 1) != 0;
    if (musicDisable) musicDisable->SetActive(!music_);
    FollowMusic();
    const engine::Ref<SoundCues> self(this);
    pressListener_ = engine::World::Current().Service<engine::UiService>().buttonPressed.AddListener(
        [self](engine::Button& b) {
            if (!self) return;
            const bool colour = b.GetComponent<ColorButton>() != nullptr;
            Audio::Play(GameSounds::Of(colour ? &GameSounds::colorPick : &GameSounds::tap),
                        {.volume = colour ? kColorPickVolume : kTapVolume});
        });
    coins_ = newScripts::GameManager::coins;
    if (newScripts::GameManager* gm = gameManager.get()) {
        if (gm->popupShowLevel) popups.emplace_back(gm->popupShowLevel->gameObject());
        if (gm->shopPanel) popups.emplace_back(gm->shopPanel->gameObject());
        if (gm->dailyReward) popups.emplace_back(gm->dailyReward);
    }
    popupShown_.assign(popups.size(), false);
    for (std::size_t i = 0; i < popups.size(); ++i)
        popupShown_[i] = Shown(popups[i].get());
}

void SoundCues::OnDestroy() {
    if (spray_) Audio::Stop(spray_, kSprayFadeOut);
    spray_ = 0;
    if (auto* w = engine::World::CurrentOrNull())
        w->Service<engine::UiService>().buttonPressed.RemoveListener(pressListener_);
}

void SoundCues::ToggleSound() {
    const bool on = !Audio::enabled();
    Audio::SetEnabled(on);
    PlayerPrefs::SetInt(kEnabledKey, on ? 1 : 0);
    PlayerPrefs::Save();
    if (soundDisable) soundDisable->SetActive(!on);
}

void SoundCues::ToggleMusic() {
    music_ = !music_;
    PlayerPrefs::SetInt(kMusicKey, music_ ? 1 : 0);
    PlayerPrefs::Save();
    if (musicDisable) musicDisable->SetActive(!music_);
    FollowMusic();
}

// The music plays while its switch is on, from when every sound is made; the scene's next
// listener finds it playing and leaves it be.
void SoundCues::FollowMusic() {
    engine::AudioService& audio = Audio::Service();
    if (!music_)
        audio.StopMusic(kMusicFadeOut);
    else if (GameSounds::Ready())
        audio.PlayMusic(GameSounds::Of(&GameSounds::music), kMusicVolume, kMusicFadeIn);
}

void SoundCues::Spray(float advance) {
    const float dt = engine::Time::deltaTime();
    const float speed = dt > 0 ? advance / dt : 0.f;
    if (speed <= 0.f) {
        if (spray_) Audio::Stop(spray_, kSprayFadeOut);
        spray_ = 0;
        return;
    }
    const float k = std::clamp(speed / kFullSpraySpeed, 0.f, 1.f);
    const float volume = kSprayQuiet + (kSprayFull - kSprayQuiet) * k, pitch = 0.85f + 0.3f * k;
    if (!spray_)
        spray_ = Audio::Play(GameSounds::Of(&GameSounds::sprayLoop),
                             {.volume = volume, .pitch = pitch, .loop = true, .fadeIn = kSprayFadeIn});
    else
        Audio::Set(spray_, volume, pitch);
}

void SoundCues::Update() {
    if (newScripts::GameManager* gm = gameManager.get(); gm && gm->hapticToggle && soundButton) {
        const bool shown = gm->hapticToggle->gameObject()->activeSelf();
        if (soundButton->activeSelf() != shown) soundButton->SetActive(shown);
        if (musicButton && musicButton->activeSelf() != shown) musicButton->SetActive(shown);
    }
    // The sounds are made a step a frame from the second frame on (some 30 ms in all, once a run,
    // in steps of a millisecond or two, the music last): not before the first frame, which the
    // player waits for and which plays nothing, nor all in one.
    if (updates_ < 1)
        ++updates_;
    else if (!GameSounds::Ready())
        GameSounds::MakeNext();
    if (music_ && GameSounds::Ready() && !Audio::Service().musicPlaying()) FollowMusic();
    // The music steps back under an ad's video (or interstitial) as under the fanfare, and comes
    // back once the ad is closed.
    if (const auto* ads = engine::World::Current().FindService<engine::AdsSdk>())
        Audio::Service().HoldMusicDown(ads->fullScreenAdShowing());
    Watch();
}

void SoundCues::Watch() {
    newScripts::GameManager* gm = gameManager.get();
    if (!gm) return;
    // A sound is asked for only when it plays: the first frame plays none and makes none.
    const auto s = [](engine::AudioClipPtr GameSounds::*sound) -> const engine::AudioClip& {
        return GameSounds::Of(sound);
    };

    // The brush: how far it went along the level's parts since the last frame.
    float progress = 0;
    int partsDone = 0;
    if (Levels* level = gm->currentLevel.get())
        for (const Part& p : level->part) {
            progress += p.currentPositionInPath;
            partsDone += p.isFinish ? 1 : 0;
        }
    const bool painting = gm->currentLevel && !gm->isLevelCompleted && progress_ >= 0.f;
    Spray(painting ? progress - progress_ : 0.f);
    progress_ = gm->currentLevel ? progress : -1.f;
    if (partsDone > partsDone_ && gm->currentLevel)
        Audio::Play(s(&GameSounds::partDone), {.volume = kPartDoneVolume});
    partsDone_ = partsDone;

    int lit = 0;
    for (const auto& star : gm->stars)
        if (star && star->isAppear) ++lit;
    for (int i = starsLit_; i < lit && i < 3; ++i)
        Audio::Play(GameSounds::OfStar(i), {.volume = kStarVolume});
    starsLit_ = lit;

    if (const bool shown = Shown(gm->VictoryScreenPanel.get()); shown != victoryShown_) {
        if (shown) Audio::Play(s(&GameSounds::fanfare), {.volume = kFanfareVolume, .ducksMusic = true});
        victoryShown_ = shown;
    }
    if (const bool shown = gm->MetaPopUp && Shown(gm->MetaPopUp->gameObject()); shown != metaShown_) {
        if (shown) Audio::Play(s(&GameSounds::reveal), {.volume = kRevealVolume, .ducksMusic = true});
        metaShown_ = shown;
    }
    for (std::size_t i = 0; i < popups.size(); ++i)
        if (const bool shown = Shown(popups[i].get()); shown != popupShown_[i]) {
            Audio::Play(shown ? s(&GameSounds::popupOpen) : s(&GameSounds::popupClose),
                        {.volume = kPopupVolume});
            popupShown_[i] = shown;
        }

    // Coins spent (the shop) ring the till; coins gained count up on the counter, a tick for
    // each new figure, at most one every 45 ms so a fast count stays a patter, not a buzz.
    const int coins = newScripts::GameManager::coins;
    if (coins < coins_) Audio::Play(s(&GameSounds::purchase), {.volume = kPurchaseVolume});
    if (coins > coins_ && Shown(gm->dailyReward.get()))
        Audio::Play(s(&GameSounds::dailyClaim), {.volume = kDailyClaimVolume});
    coins_ = coins;
    if (const engine::Text* label = gm->coinsText.get(); label && label->text() != coinLabel_) {
        const float now = engine::Time::time();
        if (!coinLabel_.empty() && now - lastTick_ >= 0.045f) {
            const float pitch = 0.95f + 0.1f * static_cast<float>(label->text().size() % 3);
            Audio::Play(s(&GameSounds::coinTick), {.volume = kCoinTickVolume, .pitch = pitch});
            lastTick_ = now;
        }
        coinLabel_ = label->text();
    }
}
