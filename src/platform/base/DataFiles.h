// The files of the data folder are the game's own: none of them is ever reached through a link.
// A link found where one of them belongs (put there by someone else, to make the game append to
// or overwrite a file elsewhere) is moved aside as a damaged file would be, with one log line,
// and the files are opened without following links.
#pragma once
#include <string>

namespace engine {

// "<path>.damaged-<unix time>", with "-2", "-3"... when that name is taken.
std::string DamagedName(const std::string& path);

// When path is a symbolic link (to anything, or to nothing), renames the link itself aside and
// logs "<who>: <path> was a link, moved aside to <aside>". False only when a link is there and
// cannot be moved.
bool MoveLinkAside(const std::string& path, const std::string& who);

// open(2) with O_NOFOLLOW and O_CLOEXEC added; a link found at the last moment is moved aside
// (MoveLinkAside) and the open tried once more. -1 with errno set on failure.
int OpenWithoutLinks(const std::string& path, int flags, int mode, const std::string& who);

} // namespace engine
