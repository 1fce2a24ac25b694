/*
 * Opens files by path while keeping symbolic links out of the last path component. A link is first
 * renamed aside, then the open itself refuses links, which covers one that appears between the two
 * steps.
 */
#include "platform/base/DataFiles.h"

#include <fcntl.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "platform/base/Check.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace engine {

std::string DamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    // symlink_status looks at the name itself, so even a link to nothing counts as taken.
    for (int n = 2; fs::symlink_status(name, ec).type() != fs::file_type::not_found; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool MoveLinkAside(const std::string& path, const std::string& who) {
    std::error_code ec;
    // A missing path or an ordinary file passes here untouched.
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
    const std::string aside = DamagedName(path);
    fs::rename(path, aside, ec); // renames the link, never what it points to
    SM_CHECK_SAY_OR_RETURN(!ec, who + ": " + path + " is a link that cannot be moved aside", false);
    Log::Line(who + ": " + path + " was a link, moved aside to " + aside);
    return true;
}

int OpenWithoutLinks(const std::string& path, int flags, int mode, const std::string& who) {
    if (!MoveLinkAside(path, who)) {
        // The same errno that open gives for a refused link, so callers meet one code for both.
        errno = ELOOP;
        return -1;
    }
    int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == ELOOP && MoveLinkAside(path, who))
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    return fd;
}

} // namespace engine
