// Colours as four floats from 0 to 1 (red, green, blue, alpha), and 8-bit texels.
#pragma once
#include "platform/base/Math.h"
#include <cstdint>

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // Compares the floats exactly, so colours that were computed differently may be unequal though
    // they look the same.
    friend constexpr bool operator==(const Color&, const Color&) = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    // Nothing is clamped here: components outside 0 to 1 are kept until Color32::From limits them.
    static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; anything else gives white.
    static Color FromHex(const char* hex);
    // Alpha is mixed like the other channels, and t outside 0 to 1 gives an end colour: from Black
    // to Clear at 0.25, alpha is 0.75.
    static Color Lerp(Color a, Color b, float t) {
        t = Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
    static Color32 From(Color c);
    // Color32::From turns the result back into the same bytes.
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

} // namespace engine
