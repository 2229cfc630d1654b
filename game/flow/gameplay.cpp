/*
 * Turns the end of a climb into one raised state, leaving reactions to the event's listeners.
 */
#include "game/flow/gameplay.hpp"

#include "game/core/game_state.hpp"

void gameplay::LevelComplete() {
    _gameStateEvent->Raise(GameStatePayload(GameState::LevelComplete));
}

void gameplay::LevelFail() {
    _gameStateEvent->Raise(GameStatePayload(GameState::LevelFail));
}
