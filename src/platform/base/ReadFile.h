// Reads a file named on the command line whole, up to a size limit: a device that never ends
// (/dev/zero) or a file far larger than any the game reads is refused before it fills memory.
#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The text of path, or false with error set to "cannot read PATH" or "PATH is larger than N
// bytes".
bool ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

} // namespace engine
