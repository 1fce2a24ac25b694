#include "platform/resources/Png.h"

#include <stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace engine {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // PNG rows run top to bottom; the frame comes bottom row first.
    const int stride = width * 4;
    const std::uint8_t* last = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    return stbi_write_png(path.c_str(), width, height, 4, last, -stride) != 0;
}

} // namespace engine
