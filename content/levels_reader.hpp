#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "content/level_data.hpp"

// Reads a levels file's levels and themes in one pass over its text, without building a document
// first. Returns the file, or the first fault as "level N: field '...': ..." (the file's name is
// not in it). A later member of the same name replaces an earlier one, and faults are judged in
// a fixed order whatever order the members come in: the levels, each in turn, then the themes.
std::variant<LevelsFile, std::string> ReadLevelsText(std::string_view text);
