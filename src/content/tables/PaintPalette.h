// The 23 paint colours of the game. Values and names match the game's `selectColors`; each
// value's colour is kept here once, as the floats the painter mixes (not 8-bit approximations),
// so a target picture shows exactly what painting produces.
#pragma once
#include <array>
#include <string_view>

#include "platform/base/Color.h"

namespace content {

enum class PaintColor : int {
    Black = 0,
    Blue = 1,
    Brown = 2,
    Cream = 3,
    DarkBlue = 4,
    DarkGray = 5,
    DarkGreen = 6,
    DarkOrange = 7,
    DarkPink = 8,
    Gray = 9,
    Green = 10,
    LemonYellow = 11,
    LightBlue = 12,
    LightGreen = 13,
    LightRed = 14,
    Maroon = 15,
    NavyBlue = 16,
    Orange = 17,
    Pink = 18,
    Purple = 19,
    Red = 20,
    White = 21,
    Yellow = 22,
};

inline constexpr int kPaintColorCount = 23;

// Any value outside the palette gives white, as the game's colour assets do.
engine::Color PaintColorValue(PaintColor c);
std::string_view PaintColorName(PaintColor c);
bool IsPaintColor(int value);

// The colour panel of the game screen: one button per palette colour, in panel order. Every
// part colour must have exactly one button here (the level binding shows only the buttons a
// level uses).
const std::array<PaintColor, kPaintColorCount>& ColorPanel();

} // namespace content
