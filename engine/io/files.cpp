/*
 * Reads files whole and replaces them through temporary files. A write runs from `WriteText` to
 * `StagedFile::Begin`, which resolves links with `WriteTarget` and opens the temporary file;
 * `Append` and `WriteAt` fill it, and `Commit` must come last to put it in place. The first
 * failure is kept in the staged file, so later steps do nothing more and `Commit` reports it.
 * Successful changes add to one atomic counter, as writes may come from several threads.
 */
#include "engine/io/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Temporary files are named ".<file>.tmp.<process>.<write>".
constexpr std::string_view kTemporaryMark = ".tmp.";
// The most links followed from a path, as the system itself allows.
constexpr int kMaxLinks = 40;
// How much more a read makes room for once a file has grown past the size it had when opened.
constexpr std::size_t kReadStep = 16384;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Reads `errno`, so it must run before a `close` or `unlink` that could overwrite it; the callers
// build their message first and clean up after.
std::string Reason() {
    return std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A pipe gives "p is a pipe, not a regular file"; the fallback kind already says "not a regular
// file", so nothing is added to it.
std::string NotRegular(const std::string& path, mode_t mode) {
    std::string kind = KindOf(mode);
    return path + " is " + kind + (kind.starts_with("a ") ? ", not a regular file" : "");
}

// One `write` may take only part of the data: of 10 bytes it may take 4, and the next turn then
// asks for the other 6. On failure `errno` is left for the caller.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a temporary file beside `target` that no other write, in this process or another,
// has open.
int OpenTemporary(const fs::path& target, std::string& temp) {
    static std::atomic<unsigned> writes{0};
    // A rename cannot cross file systems, so the temporary file has to be in the target's own
    // folder. A bare file name has no parent and uses the current folder.
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (;;) {
        std::string name = "." + target.filename().string() + std::string(kTemporaryMark) +
                           std::to_string(::getpid()) + "." + std::to_string(writes++);
        temp = (folder / name).string();
        // With O_EXCL a name already taken fails with EEXIST, even one left by an earlier process
        // that had the same id, and the loop tries the next number. Any other failure returns -1,
        // with `temp` still naming the file for the message.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// A temporary file that a write of another process left: this process's own are writes under way
// (a sound file is streamed to one for a whole run).
bool IsStaleTemporaryName(const std::string& name) {
    // Searched from the end, as the file's own name may contain the mark: ".a.tmp.b.tmp.12.3"
    // leaves "12.3", process 12 and write 3. Anything but two plain numbers there is taken for a
    // file that is not ours to delete.
    auto mark = name.rfind(kTemporaryMark);
    if (name.front() != '.' || mark == std::string::npos || mark == 0) return false;
    std::string_view tail = std::string_view(name).substr(mark + kTemporaryMark.size());
    auto dot = tail.find('.');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dot == std::string_view::npos || !digits(tail.substr(0, dot)) ||
        !digits(tail.substr(dot + 1)))
        return false;
    return tail.substr(0, dot) != std::to_string(::getpid());
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error,
                                           std::size_t limit) {
    // Not blocking, so opening a pipe with no writer returns at once and is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, "cannot open " + path + ": " + Reason());
        return std::nullopt;
    }
    auto fail = [&](const std::string& text) -> std::optional<std::string> {
        SetError(error, text);
        ::close(fd);
        return std::nullopt;
    };
    struct stat st;
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail("cannot read " + path + ": " + Reason());
    if (!S_ISREG(st.st_mode)) return fail("cannot read " + NotRegular(path, st.st_mode));
    auto tooLarge = [&] {
        return fail("cannot read " + path + ": larger than the limit of " + std::to_string(limit) +
                    " bytes");
    };
    if (static_cast<std::uint64_t>(st.st_size) > limit) return tooLarge();
    // Read with the system calls, so a failing read is told apart from an empty file. Straight
    // into the text, sized from the file and a byte more, so that one read takes it all and the
    // next sees its end: each read is a call out of the browser's code, and a copy.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // The file may grow while it is read.
        if (filled == text.size()) text.resize(filled + kReadStep);
        // A file of 100 bytes gets room for 101: the first read usually takes 100 and the second
        // returns 0. If the file grew and filled all 101, the room becomes 101 + 16384 = 16485.
        ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot read " + path + ": " + Reason());
        }
        filled += static_cast<std::size_t>(n);
        // The size check above saw only the size at opening; this one stops a file that grows past
        // the limit while it is read.
        if (filled > limit) return tooLarge();
    }
    ::close(fd);
    text.resize(filled);
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path,
                                                          std::string* error) {
    auto text = ReadText(path, error);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::optional<std::string> Files::WriteTarget(const std::string& path, std::string* error) {
    fs::path target(path);
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0) {
            // Nothing at the path is a valid target: a new file, or the missing end of a link,
            // which the write then creates. A missing parent folder also lands here and fails
            // later, when the temporary file is opened.
            if (errno == ENOENT) return target.string();
            SetError(error, "cannot write " + path + ": " + Reason());
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode)) return target.string();
        if (!S_ISLNK(st.st_mode)) {
            SetError(error, "cannot write " + NotRegular(path, st.st_mode));
            return std::nullopt;
        }
        std::error_code ec;
        fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            SetError(error, "cannot write " + path + ": " + ec.message());
            return std::nullopt;
        }
        // A relative link counts from the folder that holds it: "/a/b" pointing to "../c" leads to
        // "/a/../c".
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    SetError(error, "cannot write " + path + ": too many links");
    return std::nullopt;
}

bool Files::WriteText(const std::string& path, std::string_view text, std::string* error) {
    std::optional<StagedFile> file = StagedFile::Begin(path, error);
    if (!file) return false;
    // The result can be ignored, as `Commit` fails with the reason if this did.
    file->Append(text.data(), text.size());
    return file->Commit(error);
}

bool Files::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       std::string* error) {
    return WriteText(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    // A file that was not there gives false without an error code: that is a success, but not
    // counted as a change. A link is removed itself, not its target.
    if (!removed && ec) {
        SetError(error, "cannot delete " + path + ": " + ec.message());
        return false;
    }
    if (removed) ++changes_;
    return true;
}

bool Files::CreateFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    // True only when a folder was made, so one that already exists succeeds without counting as a
    // change.
    if (fs::create_directories(path, ec)) ++changes_;
    if (ec || !fs::is_directory(path, ec)) {
        SetError(error, "cannot create folder " + path + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

bool Files::FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void Files::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    // A folder that cannot be opened gives an empty walk. Files that cannot be removed are passed
    // over, and removals here do not add to `changes_`.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (IsStaleTemporaryName(entry.path().filename().string()) &&
            entry.is_regular_file(entryError))
            fs::remove(entry.path(), entryError);
    }
}

std::optional<StagedFile> StagedFile::Begin(const std::string& path, std::string* error) {
    std::optional<std::string> target = Files::WriteTarget(path, error);
    if (!target) return std::nullopt;
    std::string temp;
    int fd = OpenTemporary(*target, temp);
    if (fd < 0) {
        SetError(error, "cannot create " + temp + ": " + Reason());
        return std::nullopt;
    }
    return StagedFile(path, *target, temp, fd);
}

// The moved-from object gets -1, or its destructor would close and delete the temporary file the
// new object still writes.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      failure_(other.failure_) {}

StagedFile::~StagedFile() {
    // Negative after a move or once `Commit` has run, when there is nothing left to clean up.
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
}

bool StagedFile::Append(const void* data, std::size_t size) {
    if (failure_ == 0 && !WriteAll(fd_, static_cast<const char*>(data), size)) failure_ = errno;
    return failure_ == 0;
}

bool StagedFile::WriteAt(std::size_t offset, const void* data, std::size_t size) {
    if (failure_ != 0) return false;
    // `pwrite` leaves the file position alone, so later appends still go to the end. A short write
    // sets no `errno`, so it is recorded as EIO.
    ssize_t n = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
    if (n != static_cast<ssize_t>(size)) failure_ = n < 0 ? errno : EIO;
    return failure_ == 0;
}

bool StagedFile::Commit(std::string* error) {
    // Flushed before the rename: otherwise a crash could leave the target's name on a file whose
    // content never reached the disk.
    if (failure_ == 0 && ::fsync(fd_) != 0) failure_ = errno;
    // Taken out first, so the destructor leaves the file alone; from here each failing path
    // deletes the temporary file itself.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && failure_ == 0) failure_ = errno;
    if (failure_ != 0) {
        SetError(error, "cannot write " + temp_ + ": " + std::strerror(failure_));
        ::unlink(temp_.c_str());
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        SetError(error, "cannot replace " + path_ + ": " + Reason());
        ::unlink(temp_.c_str());
        return false;
    }
    // The rename itself reaches the disk only once the folder is flushed.
    fs::path target(target_);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so a folder that cannot be opened or flushed does not fail
    // the commit.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    ++Files::changes_;
    return true;
}

std::string DataFolder::File(std::string_view name) {
    std::string path;
    AppendFile(path, name);
    return path;
}

void DataFolder::AppendFile(std::string& out, std::string_view name) {
    out += path_;
    // "saves" and "saves/" both give "saves/a" for the name "a"; an empty folder path gives the
    // bare name.
    if (!path_.empty() && path_.back() != '/') out += '/';
    out += name;
}

}  // namespace engine
