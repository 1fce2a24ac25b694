// Numbers as text the same on every platform and in every locale: a point, never a comma, and no
// dependence on the standard library's floating-point to_chars (the browser build's lacks it).
#pragma once
#include <string>

namespace engine {

// value with exactly `decimals` digits after the point, rounded half away from zero:
// FixedText(1.f / 3, 3) == "0.333", FixedText(1, 3) == "1.000".
std::string FixedText(double value, int decimals);
// The shortest text that reads back as the same float: 0.5f → "0.5", 3.f → "3", 0.1f → "0.1".
std::string ShortestText(float value);

} // namespace engine
