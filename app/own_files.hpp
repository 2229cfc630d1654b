#pragma once

#include <optional>
#include <string>
#include <string_view>

// The error for an output path given to `flag` that is, or leads through links to, one of the
// game's own files in `dataFolder` (the save, its kept damaged copy, the preferences): writing
// there would destroy the player's progress. Nothing when the path is another file.
std::optional<std::string> OwnFileFault(std::string_view flag, const std::string& output,
                                        const std::string& dataFolder);
