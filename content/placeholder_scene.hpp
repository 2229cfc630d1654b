#pragma once

#include "engine/math/vec.hpp"

// A stand-in for the game scene: a clear colour, the main camera and one lit box.
inline constexpr engine::Rgba kPlaceholderBackground{0.16f, 0.22f, 0.34f, 1};
inline constexpr engine::Rgba kPlaceholderBoxColor{0.85f, 0.45f, 0.25f, 1};

// Registers the scene as "GameScene".
void RegisterPlaceholderScene();
