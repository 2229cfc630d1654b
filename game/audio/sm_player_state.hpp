#pragma once

#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/gameplay/player_state.hpp"

// Plays the sound listed for each player state the player-state signal announces, where the
// player is.
class SMPlayerState : public engine::SceneComponent {
public:
    struct StateSound {
        PlayerState state;
        std::string sound;
    };
    engine::Ref<SoundManager> soundManager;
    engine::Ref<engine::SceneNode> player;
    std::vector<StateSound> sounds;

    void OnStart() override;
    void OnDisabled() override;
    void OnPlayerStateChange(PlayerState state);
};
