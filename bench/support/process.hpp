#pragma once

#include <filesystem>

#include "engine/io/files.hpp"
#include "engine/loop/engine_reset.hpp"
#include "game/game_reset.hpp"

namespace bench_support {

// Every process-wide state of the engine and the game back to its start, with the game's files
// in the temporary folder.
inline void ResetProcess() {
    engine::ResetEngine();
    ResetGame();
    engine::DataFolder::Set(std::filesystem::temp_directory_path().string());
}

}  // namespace bench_support
