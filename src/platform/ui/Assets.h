// Where the game's shipped files (fonts and their licences) are found.
#pragma once
#include <string>

namespace engine {

// The asset folder: the SOLEMARK_ASSETS environment variable, else the source tree's assets
// folder the build was configured with (when it exists), else "assets" below the working
// directory.
std::string AssetDirectory();
// A file inside the asset folder, e.g. AssetPath("fonts/Comfortaa-Bold.ttf").
std::string AssetPath(const std::string& relative);

} // namespace engine
