#pragma once

#include <string>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/audio/sound_manager.hpp"

// Plays a sound each time its node is shown (the component is enabled); on a node that starts
// hidden, that is each time something shows it.
class SMShown : public engine::SceneComponent {
public:
    engine::Ref<SoundManager> soundManager;
    std::string sound;

    void OnEnabled() override;
};
