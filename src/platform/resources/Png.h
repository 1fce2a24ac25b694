// PNG pictures: frames written out as files (screenshots, test frames, contact sheets), and
// pictures kept as PNG bytes and read back (the game's gallery of painted shoes).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes an RGBA frame (bottom row first, as GL reads it) as a PNG, making the folder when it
// is missing; false when it cannot.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

// The same picture as the bytes of a PNG file; empty when it cannot be encoded.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

// An RGBA picture read from PNG bytes, bottom row first like the frames above. False (with the
// decoder's reason) for bytes that are no PNG, a cut or damaged one, or one larger than maxSide
// on either side.
bool DecodePng(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& rgba, int& width,
               int& height, std::string& error, int maxSide = 4096);

} // namespace engine
