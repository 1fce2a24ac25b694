/*
 * Starts the social SDK from Awake and the analytics SDK from Start, and activates the social app
 * once initialisation completes and again at each resume.
 */
#include "analytics/SDKManager.h"

#include <cstdint>

#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/scene/Singleton.h"
#include "platform/social_sdk/SocialSdk.h"

engine::Ref<SDKManager> SDKManager::instance;

void SDKManager::Awake() {
    // Before the duplicate test on purpose: a later copy still starts a missing initialisation.
    CheckFBInitiliazed();
    // A duplicate stops here, so only the registered object is kept across scene loads.
    if (!engine::RegisterSingleton(instance, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void SDKManager::Start() { engine::AnalyticsSdk::Initialize(); }

void SDKManager::OnApplicationPause(bool paused) {
    // A resume that comes before initialisation is skipped; InitCallback activates the app then.
    if (!paused && engine::SocialSdk::IsInitialized()) engine::SocialSdk::ActivateApp();
}

void SDKManager::CheckFBInitiliazed() {
    if (!engine::SocialSdk::IsInitialized()) engine::SocialSdk::Init(&SDKManager::InitCallback);
}

void SDKManager::InitCallback() {
    if (engine::SocialSdk::IsInitialized()) engine::SocialSdk::ActivateApp();
}

void SDKManager::LevelStarted(int levelNumber, double valToSum) {
    LevelEvent("Level_Started", levelNumber, valToSum);
}
void SDKManager::LevelFinished(int levelNumber, double valToSum) {
    LevelEvent("Level_Finished", levelNumber, valToSum);
}
void SDKManager::LevelCanceled(int levelNumber, double valToSum) {
    LevelEvent("Level_Cancel", levelNumber, valToSum);
}

void SDKManager::LevelEvent(const std::string& eventName, int levelNumber, double valToSum) {
    engine::AppEventParameters parameters;
    // The event name doubles as the parameter key: starting level 3 logs Level_Started with the
    // parameter Level_Started = 3.
    parameters[eventName] = std::int64_t{levelNumber};
    engine::SocialSdk::LogAppEvent(eventName, static_cast<float>(valToSum), parameters);
}
