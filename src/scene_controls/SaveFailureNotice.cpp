/*
 * Polls the settings store every frame, retries a failed save on an unscaled timer, then matches
 * label and card to the remaining failure text.
 */
#include "scene_controls/SaveFailureNotice.h"

#include "platform/scene/GameObject.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

void SaveFailureNotice::Update() {
    const engine::SettingsStore& store = engine::PlayerPrefs::store();
    const float now = engine::Time::unscaledTime();
    if (!store.saveFailure().empty() && now >= nextRetry_) {
        // Set before the try, so a failing save waits retrySeconds again.
        nextRetry_ = now + retrySeconds;
        if (engine::PlayerPrefs::Save()) engine::PlayerPrefs::Checkpoint();
    }
    // Read after the retry, so its outcome shows this frame.
    const std::string& failure = store.saveFailure();
    if (label && !failure.empty() && label->text() != failure) label->SetText(failure);
    if (card && card->activeSelf() != !failure.empty()) card->SetActive(!failure.empty());
}
