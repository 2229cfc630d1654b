#pragma once

#include <any>

#include "engine/object/object_array.hpp"

enum class GameState { MainMenu = 0, Gameplay = 1, LevelComplete = 2, LevelFail = 3, Pause = 4 };

// The game-state payload: a new one-element array holding the boxed state. The array of an
// earlier raise that no party kept is used again, which none can tell from a new one, so a
// raise in play allocates nothing.
inline engine::ObjectArray GameStatePayload(GameState state) {
    static engine::ObjectArray spare;
    if (spare && spare.use_count() == 1)
        spare->assign(1, std::any(state));
    else
        spare = engine::MakeObjectArray({std::any(state)});
    return spare;
}

// Element 0 of a game-state payload. Missing array, empty array or a non-state element 0 throw
// NullReferenceError, IndexError and InvalidCastError.
inline GameState ReadGameState(const engine::ObjectArray& param) {
    return engine::Unbox<GameState>(param, 0);
}
