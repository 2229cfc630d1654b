#pragma once

#include "content/level_data.hpp"
#include "engine/scene/node.hpp"

// Builds one level's castle under `parent`: a node with a Castle, one child per tower section
// (each a Tower with its four faces) and the dome with the queen as the last child. `castleIndex`
// picks the colour of the dome's pennant.
engine::SceneNode& BuildCastle(engine::SceneNode& parent, const LevelData& level, int castleIndex);
