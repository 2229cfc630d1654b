/*
 * Holds a folder through a flock on its open descriptor, so the hold lasts as long as the
 * FolderLock that owns the descriptor.
 */
#include "engine/io/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::optional<FolderLock>& lock,
                                     std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + folder + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // close may overwrite errno, so the reason is kept first.
        int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) return Outcome::InUse;
        if (error) *error = "cannot lock " + folder + ": " + std::strerror(reason);
        return Outcome::Failed;
    }
    lock.emplace(FolderLock(fd));
    return Outcome::Taken;
}

FolderLock::~FolderLock() {
    // A moved-from lock holds -1 and has nothing to close.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
