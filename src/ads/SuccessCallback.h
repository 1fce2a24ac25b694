// The verdict of one rewarded-video request: true when the reward was earned, false when the
// video was closed or failed first. A request that finds no video hears nothing back.
#pragma once
#include <functional>

namespace Com::Brantwell::Plexa::Ads {

using SuccessCallback = std::function<void(bool)>;

} // namespace Com::Brantwell::Plexa::Ads
