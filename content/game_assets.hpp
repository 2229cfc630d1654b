#pragma once

#include "game/core/game_event.hpp"
#include "game/core/generic_variable.hpp"

class BaseCameraState;
class GameSetting;

// The shared assets of the game scene: made on the first call of a process, found again by name
// on every later one (after each scene load).
struct GameAssets {
    GameEvent& gameStateEvent;
    IntVariable& levelNumber;
    IntVariable& levelIndex;
    GameStateVariable& gameState;
    BaseCameraState& followCamera;  // behind the player while climbing
    BaseCameraState& orbitCamera;   // slowly round the player after a win
    GameSetting& gameSetting;
};

GameAssets EnsureGameAssets();
// The "GameSetting" asset with its authored values, made on the first call of a process.
GameSetting& EnsureGameSetting();
