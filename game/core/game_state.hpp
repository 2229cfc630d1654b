#pragma once

#include <any>

#include "engine/object/object_array.hpp"

enum class GameState { MainMenu = 0, Gameplay = 1, LevelComplete = 2, LevelFail = 3, Pause = 4 };

// The game-state payload: a new one-element array holding the boxed state.
inline engine::ObjectArray GameStatePayload(GameState state) {
    return engine::MakeObjectArray({std::any(state)});
}

// Element 0 of a game-state payload. Missing array, empty array or a non-state element 0 throw
// NullReferenceError, IndexError and InvalidCastError.
inline GameState ReadGameState(const engine::ObjectArray& param) {
    return engine::Unbox<GameState>(param, 0);
}
