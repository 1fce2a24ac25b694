/*
 * Formats numbers by integer arithmetic or by trying printf precisions, so that the text does not
 * depend on the locale's decimal sign.
 */
#include "platform/base/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FixedText(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounds the magnitude, so the sign plays no part in the rounding and is added later.
    const double scaled = std::round(std::fabs(value) * scale);
    // Beyond what an integer holds exactly, the fixed digits are not meaningful anyway.
    if (scaled > 9e15) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    const auto whole = static_cast<long long>(scaled);
    const auto unit = static_cast<long long>(scale);
    // A value that rounds to zero loses its minus: -0.0004 with 3 decimals gives "0.000".
    std::string out = (value < 0 && whole != 0 ? "-" : "") + std::to_string(whole / unit);
    if (decimals > 0) {
        // The remainder has lost its leading zeros: 1.05 with 2 decimals leaves 5, padded to "05".
        std::string fraction = std::to_string(whole % unit);
        out += '.' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return out;
}

std::string ShortestText(float value) {
    char buf[48];
    // Nine significant digits identify any float, so the loop ends with an exact text at the
    // latest there.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value || std::isnan(value)) break;
    }
    std::string out = buf;
    for (char& c : out)
        if (c == ',') c = '.'; // a locale that set a comma
    return out;
}

} // namespace engine
