#include "platform/ui/Assets.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string AssetDirectory() {
    if (const char* env = std::getenv("SOLEMARK_ASSETS"); env && *env) return env;
#ifdef SM_ASSET_DIR
    // A desktop build runs from its build folder; its source tree's assets are where it was made.
    std::error_code ec;
    if (std::filesystem::is_directory(SM_ASSET_DIR, ec)) return SM_ASSET_DIR;
#endif
    return "assets";
}

std::string AssetPath(const std::string& relative) {
    std::string dir = AssetDirectory();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + relative;
}

} // namespace engine
