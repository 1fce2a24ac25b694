// One copy of the game per data folder: two copies saving into one store overwrite each other's
// progress (each holds its own in-memory copy of every value), so the second copy must not start.
//
// The lock is an advisory lock on the folder itself and on "<folder>/.lock" (opened without
// following a link; a link there is moved aside), held for the life of the object; the kernel
// drops it when the process ends in any way, so a killed game never leaves a stale lock behind.
// A .lock that is a folder, or is deleted while the game runs, still keeps a second copy out.
#pragma once
#include <string>

namespace engine {

class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder (error says so) or the lock file cannot be
    // made (error says why).
    bool Acquire(const std::string& folder, std::string& error);

private:
    int fd_ = -1;
    int folderFd_ = -1;
};

} // namespace engine
