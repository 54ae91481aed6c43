// SaveFileLock: says that one copy of the game is using a save. It holds an advisory lock
// on "<save>.lock" for as long as it lives; the system lets it go when the process ends,
// however it ends, so a killed game never leaves the save locked.
#pragma once

#include <memory>
#include <string>

class SaveFileLock {
public:
    // Null when another process holds the lock (or the lock file cannot be made).
    static std::unique_ptr<SaveFileLock> TryLock(const std::string& savePath);
    ~SaveFileLock();
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

private:
    explicit SaveFileLock(int fd) : _Fd(fd) {}
    int _Fd;
};
