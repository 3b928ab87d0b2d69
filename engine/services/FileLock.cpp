/*
 * Takes a blocking exclusive flock in the constructor and gives it up by closing the descriptor in
 * the destructor.
 */
#include "engine/services/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileLock::FileLock(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open lock file " + path.string() + ": " + std::strerror(errno);
        return;
    }
    int result;
    // A signal can interrupt the wait with EINTR; that is no failure, so wait again.
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // The message is built before close, which may change errno.
        error_ = "cannot lock " + path.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
