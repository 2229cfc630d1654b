#pragma once

#include "engine/scene/scene.hpp"

// For a game whose data folder another game holds: a strip along the foot of every screen saying
// that nothing played in this window is kept. It lies under the game's own UI, so no control is
// covered, and takes no presses.
void BuildProgressNotice(engine::Scene& scene);
