/*
 * Creates the ads objects in the current scene and hands the app key to the last one; each call
 * adds a fresh set, with no check for an existing one.
 */
#include "scenes/AdsKitObjects.h"

#include "ads/AdsManager.h"
#include "ads/BannerManager.h"
#include "ads/InterstitialManager.h"
#include "ads/RewardedVideoManager.h"
#include "platform/ads_sdk/AdsSdk.h"
#include "platform/scene/GameObject.h"

using engine::GameObject;
namespace Ads = Com::Brantwell::Plexa::Ads;

void BuildAdsKit() {
    GameObject::Create("InterstitialManager")->AddComponent<Ads::InterstitialManager>();
    GameObject::Create("BannerManager")->AddComponent<Ads::BannerManager>();
    GameObject::Create("RewardedVideoManager")->AddComponent<Ads::RewardedVideoManager>();
    auto* coordinator = GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>();
    // The key is the build's configuration: the network knows only the configured app.
    coordinator->appKeyAndroid = engine::AdsSdk::Current().config().appKey;
}
