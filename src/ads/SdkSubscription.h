// The two ways a format manager walks its table of SDK events: adding every handler or removing
// every handler, in the same order. The handlers are member bindings, so a removal matches
// exactly the binding that was added.
#pragma once
#include <utility>

namespace Com::Brantwell::Plexa::Ads {

inline constexpr auto Subscribe = [](auto& event, auto handler) { event += std::move(handler); };
inline constexpr auto Unsubscribe = [](auto& event, const auto& handler) { event -= handler; };

} // namespace Com::Brantwell::Plexa::Ads
