#include "platform/app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/DataFiles.h"

namespace engine {

namespace {

// 0 when the lock is taken; errno of the failure otherwise.
int LockNow(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno; }

} // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
    if (folderFd_ >= 0) close(folderFd_);
}

bool DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    error.clear();
    auto refuse = [&](int why) {
        error = why == EWOULDBLOCK ? "another copy of the game is using the data folder " + folder
                                   : "cannot lock the data folder " + folder + ": " + std::strerror(why);
        return false;
    };
    // The folder itself is locked: nothing put in it, taken from it or made of .lock lets a
    // second copy in.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        if (const int why = LockNow(dir); why != 0) {
            close(dir);
            return refuse(why);
        }
        folderFd_ = dir;
    }
    // And the lock file, which a person can see; never through a link.
    const int fd = OpenWithoutLinks(folder + "/.lock", O_RDWR | O_CREAT, 0644, "DataFolderLock");
    if (fd < 0) {
        // A folder that cannot take the lock file cannot take saves either; the store says so
        // on its own, and the folder's own lock holds.
        return true;
    }
    if (const int why = LockNow(fd); why != 0) {
        close(fd);
        return refuse(why);
    }
    fd_ = fd;
    return true;
}

} // namespace engine
