#pragma once

#include "engine/math/vec.hpp"
#include "game/core/game_event.hpp"
#include "game/core/generic_variable.hpp"

class BaseCameraState;
class GameSetting;

// The follow camera's offsets as authored. The asset itself carries the player's offsets once the
// camera panel has moved them; the panel resets to these.
inline constexpr engine::Vec3 kFollowPosOffset{0, 1.6f, -9.5f};
inline constexpr engine::Vec3 kFollowLookOffset{8, 0, 0};

// The shared assets of the game scene: made on the first call of a process, found again by name
// on every later one (after each scene load).
struct GameAssets {
    GameEvent& gameStateEvent;
    IntVariable& levelNumber;
    IntVariable& levelIndex;
    GameStateVariable& gameState;
    BaseCameraState& followCamera;  // behind the player while climbing
    BaseCameraState& winCamera;     // the player and the queen above the card after a win
    GameSetting& gameSetting;
};

GameAssets EnsureGameAssets();
// The "GameSetting" asset with its authored values, made on the first call of a process.
GameSetting& EnsureGameSetting();
