#pragma once

#include <string>

namespace engine {

// Makes `path` the data folder and holds it for the rest of the process (until the next call).
// When it cannot be created or written, or another process holds it, logs one warning and
// returns false: the game runs on, and its saves fail without harming anything. An empty path
// (the platform has no data folder) points the data folder at a place that cannot exist.
bool SetUpDataFolder(const std::string& path, const std::string& reasonIfEmpty = {});

}  // namespace engine
