#pragma once

#include "engine/scene/scene.hpp"

// The developer aids of the game scene: the frame-rate label in the top-left corner, over every
// screen, and the screenshot key (space) with the phone and tablet store sizes.
void BuildDeveloperAids(engine::Scene& scene);
