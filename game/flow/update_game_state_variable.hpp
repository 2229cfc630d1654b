#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/component.hpp"
#include "game/core/game_state.hpp"
#include "game/core/generic_reference.hpp"
#include "game/core/i_generic_callback.hpp"

// Keeps the shared game-state variable on the last announced state.
class UpdateGameStateVariable : public engine::SceneComponent, public IGenericCallback {
public:
    GenericReference<GameState> _gameState;

    void OnEventRaisedCallback(engine::ObjectArray param) override {
        _gameState.SetValue(ReadGameState(param));
    }
};
