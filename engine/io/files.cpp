#include "engine/io/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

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

bool AtomicWrite(const std::string& path, const char* data, std::size_t size, std::string* error) {
    fs::path target(path);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".tmp";
    std::string temp = (folder / tempName).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        SetError(error, "cannot write " + temp + ": " + std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only once the folder is flushed.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // Read with the system calls, so a failing read is told apart from an empty file.
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read " + path + ": " + std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const std::string& path,
                                                          std::string* error) {
    auto text = ReadText(path, error);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool Files::WriteText(const std::string& path, std::string_view text, std::string* error) {
    return AtomicWrite(path, text.data(), text.size(), error);
}

bool Files::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                       std::string* error) {
    return AtomicWrite(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::Delete(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::remove(path, ec) && ec) {
        SetError(error, "cannot delete " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::CreateFolder(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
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

std::string DataFolder::File(std::string_view name) {
    return (fs::path(path_) / fs::path(name)).string();
}

}  // namespace engine
