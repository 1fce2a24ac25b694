// The debug imitation of an interstitial: skipping or running out of time just closes it.
#pragma once
#include "ads/debugs/AdDebug.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

class InterstitialDebug : public AdDebug {
public:
    void SkipAd() override;
};

} // namespace Com::Brantwell::Plexa::Ads::Debugs
