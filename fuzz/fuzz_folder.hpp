#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz_support {

// A data folder of the fuzzing process's own, in memory where the machine has a memory file
// system, so the store's flushes to disk cost nothing.
inline const std::string& FuzzFolder() {
    // Never destroyed, so the removal at exit still has it.
    static const std::string& folder = *new std::string([] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "cc-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzFolder(), ignored);
        });
        return std::string(made);
    }());
    return folder;
}

}  // namespace fuzz_support
