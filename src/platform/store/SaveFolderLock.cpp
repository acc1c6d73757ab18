#include "platform/store/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace holdout {

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) close(fd_);
}

SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

SaveFolderLock::Outcome SaveFolderLock::Take(const std::filesystem::path& saveDir, SaveFolderLock& out,
                                             std::string& problem) {
    const std::filesystem::path file = saveDir / kFileName;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = file.string() + ": " + std::strerror(errno);
        return Outcome::Unlockable;
    }
    // flock belongs to the open file description: a second open, in this process or another, is refused
    // until the first is closed, and the kernel drops it when its holder dies.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            problem = "another running game uses the save folder " + saveDir.string();
            return Outcome::HeldByOther;
        }
        problem = file.string() + ": " + std::strerror(error);
        return Outcome::Unlockable;
    }
    out = SaveFolderLock();
    out.fd_ = fd;
    return Outcome::Held;
}

}  // namespace holdout
