#pragma once

#include "engine/object/object_array.hpp"
#include "game/gameplay/player_movement.hpp"

// The player's responder to the game-state event: turns each game state into a player state.
class PlayerController : public PlayerMovement {
public:
    // `param` is the game-state payload; element 0 is the new GameState.
    void OnEventRaisedCallback(engine::ObjectArray param);
};
