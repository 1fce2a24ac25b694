// The shoe kinds of the game. The integer values and names are those of the game's
// `TypeOfShoes` enumeration letter for letter: the names form saved keys ("Solemark_Cat_" +
// name, "Solemark_Level_" + name + ID), so renaming one orphans what players have stored.
#pragma once
#include <optional>
#include <string_view>

namespace content {

enum class ShoeKind : int {
    None = 0,
    StripeSimple = 1,
    AirBubble = 2,
    ArmyBlue = 3,
    BlueAce = 4,
    BlueGreen = 5,
    ColorFull = 6,
    CanvasClassic = 7,
    DarkFantasy = 8,
    FireAce = 9,
    GreenLantern = 10,
    HeroShoes = 11,
    HoopClassic = 12,
    Murica = 13,
    HoopAirClassic = 14,
    PinkSteads = 15,
    PinkishSneaker = 16,
    RedBloom = 17,
    RedroxShoes = 18,
    SnailBack = 19,
    SteadShoes = 20,
    Tiger = 21,
    ToonBlue = 22,
    SkateClassic = 23,
    WalkerShoes = 24,
    WhiteShoes = 25,
    YellowSporty = 26,
    ZiggiZag = 27,
};

inline constexpr int kShoeKindCount = 28; // None included

// The declared name ("HoopClassic"); an out-of-range value gives an empty view.
std::string_view ShoeKindName(ShoeKind kind);
std::optional<ShoeKind> ShoeKindFromName(std::string_view name);

} // namespace content
