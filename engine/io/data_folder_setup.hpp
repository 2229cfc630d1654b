#pragma once

#include <string>

namespace engine {

// Makes `path` the data folder and holds it for the rest of the process (until the next call).
// When it cannot be created or written, logs one warning and returns false: the game runs on, and
// its saves fail without harming anything. An empty path (the platform has no data folder) points
// the data folder at a place that cannot exist. When another process holds it, the folder becomes
// the data folder read-only: one warning, false, and the stores read it but write nothing.
bool SetUpDataFolder(const std::string& path, const std::string& reasonIfEmpty = {});

// Removes what killed writes of other processes left in the data folder, once this process holds
// it and may write there; a folder another game holds is left as it is. Apart from the set-up,
// as nothing the game reads needs it first.
void TidyDataFolder();

}  // namespace engine
