#pragma once

#include <string>
#include <vector>

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/game_state.hpp"
#include "game/core/i_generic_callback.hpp"

// Plays the sound listed for each game state announced on the game-state event.
class SMGameState : public engine::SceneComponent, public IGenericCallback {
public:
    struct StateSound {
        GameState state;
        std::string sound;
    };
    engine::Ref<SoundManager> soundManager;
    std::vector<StateSound> sounds;

    void OnEventRaisedCallback(engine::ObjectArray param) override;
};
