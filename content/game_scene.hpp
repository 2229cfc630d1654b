#pragma once

#include "content/level_data.hpp"

// Registers the game scene, built from `levels`, as the scene with build index 0.
void RegisterGameScene(const LevelsFile& levels);
