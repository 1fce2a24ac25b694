// The kinds of the analytics SDK's progression and ad events, apart from the SDK itself, so a
// header that names one (the game controller's) does not bring in the SDK's JSON.
#pragma once

namespace engine {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

const char* ToString(ProgressionStatus s);
const char* ToString(AdAction a);
const char* ToString(AdType t);

} // namespace engine
