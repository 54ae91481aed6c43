#include "platform/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<SaveFileLock> SaveFileLock::TryLock(const std::string& savePath) {
    // A file of its own: opening and closing the save itself would drop SQLite's locks.
    const std::string path = savePath + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SaveFileLock>(new SaveFileLock(fd));
}

SaveFileLock::~SaveFileLock() {
    ::flock(_Fd, LOCK_UN);
    ::close(_Fd);
}
