#pragma once

#include "content/level_data.hpp"

namespace testing_support {

// The levels file the game ships; a load failure fails the calling test.
LevelsFile ShippedLevels();

// Left swipes (0 to 3, each raising the turn) that bring `face` of `section` round to the
// player, or -1 when it has none.
int LeftTurnsTo(const SectionData& section, Face face);

// The first shipped level, counted from 1, whose first free section (the second) shows `face`
// after at most `maxTurns` left swipes, and how many; level 0 when none does.
struct Route {
    int level = 0;
    int leftTurns = 0;
};
Route FirstLevelFacing(Face face, int maxTurns = 3);

}  // namespace testing_support
