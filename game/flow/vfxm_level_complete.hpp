/*
 * Picks the win out of the announced game states and starts the authored confetti within that same
 * call, so it does not wait for the complete panel's delay.
 */
#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/component.hpp"
#include "game/core/game_state.hpp"
#include "game/core/i_generic_callback.hpp"
#include "game/flow/level_complete_vfx.hpp"

// Plays the confetti on every LevelComplete announcement.
class VFXMLevelComplete : public engine::SceneComponent, public IGenericCallback {
public:
    LevelCompleteVFX _levelComplete;

    void OnEventRaisedCallback(engine::ObjectArray param) override {
        if (ReadGameState(param) == GameState::LevelComplete) _levelComplete.Confetti->Play();
    }
};
