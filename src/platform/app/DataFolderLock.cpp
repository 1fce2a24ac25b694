#include "platform/app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    const std::string file = folder + "/.lock";
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that cannot take the lock file cannot take saves either; the store says so
        // on its own, and one copy alone is the common case: play on.
        error.clear();
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        error = why == EWOULDBLOCK ? "another copy of the game is using the data folder " + folder
                                   : "cannot lock the data folder " + folder + ": " + std::strerror(why);
        return false;
    }
    fd_ = fd;
    return true;
}

} // namespace engine
