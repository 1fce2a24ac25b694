#include "platform/app/StartupTime.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <time.h>
#include <unistd.h>
#endif

namespace engine {

double MsSinceProcessStart() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::ifstream in("/proc/self/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    // The program's name (field 2) may hold spaces and parentheses: the fields after it follow
    // its last ')'. The start time is field 22, in clock ticks since the machine booted.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return -1;
    const long ticks = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double started = std::stod(field) / static_cast<double>(ticks) * 1000.0;
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 - started;
#else
    return -1;
#endif
}

} // namespace engine
