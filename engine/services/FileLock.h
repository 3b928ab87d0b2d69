#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// An exclusive advisory lock (flock) on a lock file, held from construction to destruction.
/// It serialises read-modify-write cycles on a shared file between processes, and between
/// objects of one process (each lock opens the file anew). Advisory: only code that takes the
/// same lock waits for it. The lock file is created when missing and left in place (removing
/// it would let two processes lock two different files).
class FileLock {
public:
    /// Opens or creates `path` and waits until the lock is ours. On failure Locked() is false
    /// and Error() says why.
    explicit FileLock(const std::filesystem::path& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
