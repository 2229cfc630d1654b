#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The most a file named on the command line (a script, a levels file) may hold.
inline constexpr std::size_t kInputFileLimit = 4 * 1024 * 1024;

// Whole-file access. Failures come back as empty results or false, with the reason in `error`.
class Files {
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // Reads a regular file (or a link to one) of at most `limit` bytes; anything else, such as
    // a device or a pipe, is refused rather than read without end.
    static std::optional<std::string> ReadText(const std::string& path,
                                               std::string* error = nullptr,
                                               std::size_t limit = kNoLimit);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path,
                                                              std::string* error = nullptr);
    // Replaces the file atomically: a temporary file of a name no other write uses, in the same
    // folder, is written, flushed to disk and renamed over the old one, so a reader sees either
    // the old or the new content. A link is followed and its target replaced; a folder, device
    // or other special file standing at the path is refused and left alone.
    static bool WriteText(const std::string& path, std::string_view text,
                          std::string* error = nullptr);
    static bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string* error = nullptr);
    // The file a write to `path` lands in: the path itself, or the end of the links it starts;
    // nothing, with the reason, where no write may go (a folder, a device, a loop of links).
    static std::optional<std::string> WriteTarget(const std::string& path,
                                                  std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path, std::string* error = nullptr);
    static bool CreateFolder(const std::string& path, std::string* error = nullptr);
    static bool FolderExists(const std::string& path);
    // Deletes the temporary files that writes killed half-way left in `folder`, keeping this
    // process's own writes under way. Only safe while no other process writes there.
    static void RemoveStaleTemporaries(const std::string& folder);

    // How many writes, deletes and folder creations have succeeded in this process: a platform
    // that copies the files on to other storage (a browser's) looks for a change after a frame.
    // Counted on any thread: the file writer's thread writes too.
    static std::uint64_t changes() { return changes_.load(); }

private:
    friend class StagedFile;
    static inline std::atomic<std::uint64_t> changes_{0};
};

// A file written in pieces and put in place whole, as `Files::WriteText` puts one: the pieces go
// to a temporary file beside the target, and `Commit` flushes it to disk and renames it over the
// target. Until then the target is untouched; a staged file dropped uncommitted is deleted.
class StagedFile {
public:
    // Starts a replacement of `path`; nothing, with the reason in `error`, when the path cannot
    // be written (see `Files::WriteText`).
    static std::optional<StagedFile> Begin(const std::string& path, std::string* error = nullptr);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    ~StagedFile();

    // Appends; false once any write has failed.
    bool Append(const void* data, std::size_t size);
    // Overwrites bytes already appended, from `offset` on.
    bool WriteAt(std::size_t offset, const void* data, std::size_t size);
    // Flushes and renames over the target; false, with the reason, if any write failed.
    bool Commit(std::string* error = nullptr);

private:
    StagedFile(std::string path, std::string target, std::string temp, int fd)
        : path_(std::move(path)), target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}

    std::string path_, target_, temp_;
    int fd_ = -1;
    int failure_ = 0;  // the errno of the first failed write
};

// The per-user folder where the game keeps its files.
class DataFolder {
public:
    static const std::string& path() { return path_; }
    static void Set(std::string path) {
        path_ = std::move(path);
        readOnly_ = false;
    }
    // The folder of a game that another game holds: its files are read, and the stores write
    // nothing there.
    static void SetReadOnly(std::string path) {
        path_ = std::move(path);
        readOnly_ = true;
    }
    static bool readOnly() { return readOnly_; }
    static void Reset() { Set("."); }
    // Joins a file name onto the data folder.
    static std::string File(std::string_view name);
    // Appends the path of File(name) to `out`, into the room it already has.
    static void AppendFile(std::string& out, std::string_view name);

private:
    static inline std::string path_ = ".";
    static inline bool readOnly_ = false;
};

}  // namespace engine
