/*
 * Loads a file in 64 KiB chunks, counting what arrives instead of asking for a size beforehand.
 */
#include "platform/base/ReadFile.h"

#include <fstream>

namespace engine {

bool ReadFileUpTo(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    text.clear();
    char chunk[64 * 1024];
    while (file) {
        file.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(file.gcount());
        // Tested before appending, so text never outgrows maxBytes; a file of exactly that size
        // passes.
        if (text.size() + got > maxBytes) {
            error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        text.append(chunk, got);
    }
    // Reaching the end also sets the fail bit, so only bad() marks a real read error.
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

} // namespace engine
