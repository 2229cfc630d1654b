#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file access. Failures come back as empty results or false, with the reason in `error`.
class Files {
public:
    static std::optional<std::string> ReadText(const std::string& path,
                                               std::string* error = nullptr);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path,
                                                              std::string* error = nullptr);
    // Replaces the file atomically: a temporary file in the same folder is written, flushed to
    // disk and renamed over the old one, so a reader sees either the old or the new content.
    static bool WriteText(const std::string& path, std::string_view text,
                          std::string* error = nullptr);
    static bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string* error = nullptr);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path, std::string* error = nullptr);
    static bool CreateFolder(const std::string& path, std::string* error = nullptr);
    static bool FolderExists(const std::string& path);
};

// The per-user folder where the game keeps its files.
class DataFolder {
public:
    static const std::string& path() { return path_; }
    static void Set(std::string path) { path_ = std::move(path); }
    static void Reset() { path_ = "."; }
    // Joins a file name onto the data folder.
    static std::string File(std::string_view name);

private:
    static inline std::string path_ = ".";
};

}  // namespace engine
