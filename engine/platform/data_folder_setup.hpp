#pragma once

#include <string>

namespace engine {

// Makes `path` the data folder. When it cannot be created or written, logs one warning and
// returns false: the game runs on, and its saves fail without harming anything. An empty path
// (the platform has no data folder) points the data folder at a place that cannot exist.
bool SetUpDataFolder(const std::string& path, const std::string& reasonIfEmpty = {});

}  // namespace engine
