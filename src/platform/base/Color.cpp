/*
 * Converts hex text to float colours and float colours to bytes. FromHex falls back to white at
 * the first thing it cannot read, so it never returns a half-parsed colour.
 */
#include "platform/base/Color.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); }
} // namespace

Color Color::FromHex(const char* hex) {
    if (!hex || *hex != '#') return White();
    ++hex;
    const std::size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return White();
    // Alpha starts at 1, so six digits give an opaque colour.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < n / 2; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return White();
        v[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return {v[0], v[1], v[2], v[3]};
}

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

} // namespace engine
