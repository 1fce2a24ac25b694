/*
 * Converts shoe kinds to their names and back through one table indexed by the enumeration value.
 */
#include "content/tables/ShoeKind.h"

#include <array>

namespace content {

namespace {
// Row order must follow the enumeration, or saved keys would be formed from another kind's name.
constexpr std::array<std::string_view, kShoeKindCount> kNames = {
    "None",        "StripeSimple",  "AirBubble",      "ArmyBlue",   "BlueAce",        "BlueGreen",
    "ColorFull",   "CanvasClassic", "DarkFantasy",    "FireAce",    "GreenLantern",   "HeroShoes",
    "HoopClassic", "Murica",        "HoopAirClassic", "PinkSteads", "PinkishSneaker", "RedBloom",
    "RedroxShoes", "SnailBack",     "SteadShoes",     "Tiger",      "ToonBlue",       "SkateClassic",
    "WalkerShoes", "WhiteShoes",    "YellowSporty",   "ZiggiZag",
};
} // namespace

std::string_view ShoeKindName(ShoeKind kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < kShoeKindCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// The match is exact, case included. "None" is found like any other name and gives ShoeKind::None,
// while an unknown name gives nullopt.
std::optional<ShoeKind> ShoeKindFromName(std::string_view name) {
    for (int i = 0; i < kShoeKindCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<ShoeKind>(i);
    return std::nullopt;
}

} // namespace content
