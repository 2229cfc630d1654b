#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/level_data.hpp"

// What a levels file must keep beyond its shape for every level to be playable to the dome: each
// section above the first has a window, and the first level is won by the tutorial's guided
// moves alone (one right swipe, a jump, one left swipe, two jumps; no other turn is possible).
// Returns the first rule broken, as "level N: ..." naming the rule, or nothing.
std::optional<std::string> BrokenLevelRule(const std::vector<LevelData>& levels);
