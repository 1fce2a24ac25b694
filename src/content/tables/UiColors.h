// The colours of the game's interface, shared by every screen of the game and by the engine's
// widget demo, so the two look like one product. The paint colours are PaintPalette's.
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/base/Color.h"

namespace content::ui_colors {

inline constexpr engine::Color kInk{0.16f, 0.17f, 0.27f, 1.f};    // text and icons on light faces
inline constexpr engine::Color kMuted{0.40f, 0.37f, 0.53f, 1.f};  // captions, inactive marks
inline constexpr engine::Color kPanel{1.f, 1.f, 1.f, 1.f};        // cards, round buttons
inline constexpr engine::Color kTrack{0.90f, 0.89f, 0.96f, 1.f};  // empty bars, wells, frames
inline constexpr engine::Color kAccent{0.39f, 0.33f, 0.98f, 1.f}; // primary actions, the brush
inline constexpr engine::Color kGreen{0.20f, 0.78f, 0.42f, 1.f};  // rewards and confirmations
inline constexpr engine::Color kGold{1.f, 0.78f, 0.16f, 1.f};     // coins, stars, bonuses
inline constexpr engine::Color kOrange{1.f, 0.60f, 0.18f, 1.f};
inline constexpr engine::Color kBlue{0.33f, 0.52f, 1.f, 1.f};
inline constexpr engine::Color kPink{1.f, 0.42f, 0.62f, 1.f};
inline constexpr engine::Color kDanger{0.95f, 0.25f, 0.30f, 1.f}; // badges, "off" marks
// Night violet: dims, shades and soft shadows, always with an alpha of their own.
inline constexpr engine::Color kShade{0.10f, 0.08f, 0.25f, 1.f};

// The colour with another alpha (shades and shadows of the palette's colours).
inline constexpr engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
// The colour darkened by k, alpha kept (bases, rims and outlines of coloured faces).
inline constexpr engine::Color Darker(engine::Color c, float k = 0.78f) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Relative luminance of an sRGB colour (alpha ignored), and the contrast ratio of two colours
// by it, 1 to 21: text wants 4.5 against what is behind it, large titles and icons 3.
inline float Luminance(engine::Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
inline float ContrastRatio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace content::ui_colors
