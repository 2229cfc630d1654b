#pragma once

#include <optional>
#include <string>

namespace engine {

// An exclusive hold on a folder among processes (and among holders in one process). The system
// lets go of it when the holder is destroyed or its process ends, however it ends.
class FolderLock {
public:
    enum class Outcome { Taken, InUse, Failed };

    // Takes the folder, or says it is held elsewhere (InUse) or cannot be locked (Failed, with
    // the reason in `error`).
    static Outcome Take(const std::string& folder, std::optional<FolderLock>& lock,
                        std::string* error = nullptr);

    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
