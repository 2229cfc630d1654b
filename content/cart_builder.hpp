#pragma once

#include "engine/scene/node.hpp"

// A hand cart on a grassy bank beside the castle, stood on the bank by ground alignment.
void BuildCart(engine::SceneNode& ground);
