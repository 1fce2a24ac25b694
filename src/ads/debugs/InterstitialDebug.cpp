/*
 * Skipping closes the panel and nothing more: no verdict follows.
 */
#include "ads/debugs/InterstitialDebug.h"

namespace Com::Brantwell::Plexa::Ads::Debugs {

void InterstitialDebug::SkipAd() { Close(); }

} // namespace Com::Brantwell::Plexa::Ads::Debugs
