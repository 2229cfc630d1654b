#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/io/files.hpp"
#include "engine/loop/engine_reset.hpp"
#include "game/game_reset.hpp"

namespace bench_support {

// A folder of this benchmark process's own, made on first use and removed when the process
// ends, so benchmarks run side by side never read or replace each other's files.
inline const std::string& PrivateFolder() {
    struct Folder {
        std::string path;
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "cc-bench-XXXXXX").string();
            if (!::mkdtemp(pattern.data()))
                throw std::runtime_error("cannot make a folder like " + pattern);
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Every process-wide state of the engine and the game back to its start, with the game's files
// in the process's private folder.
inline void ResetProcess() {
    engine::ResetEngine();
    ResetGame();
    engine::DataFolder::Set(PrivateFolder());
}

}  // namespace bench_support
