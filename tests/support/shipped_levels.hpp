#pragma once

#include "content/level_data.hpp"

namespace testing_support {

// The levels file the game ships; a load failure fails the calling test.
LevelsFile ShippedLevels();

}  // namespace testing_support
