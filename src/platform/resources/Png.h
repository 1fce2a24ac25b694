// Writing pictures out as PNG files (screenshots, test frames, contact sheets).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes an RGBA frame (bottom row first, as GL reads it) as a PNG, making the folder when it
// is missing; false when it cannot.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

} // namespace engine
