#include "platform/base/Check.h"

#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace engine {

namespace {

// The path below src/ (or samples/): the build gives the compiler whole paths.
const char* Short(const char* file) {
    for (const char* root : {"/src/", "/samples/"})
        if (const char* at = std::strstr(file, root)) return at + std::strlen(root);
    return file;
}

} // namespace

bool CheckFailed(const char* condition, const char* file, int line, std::string_view said) {
    const std::string where = std::string(Short(file)) + ":" + std::to_string(line);
    if (said.empty()) {
        Log::Line("check failed: " + std::string(condition) + " (" + where + ")");
    } else {
        Log::Line(said);
        Log::Note("  (check failed: " + std::string(condition) + ", " + where + ")");
    }
    return false;
}

} // namespace engine
