#pragma once

#include <string>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/audio/sound_manager.hpp"

// Plays a sound where a fall at a blank wall or into empty air strikes, as it begins.
class SMWallFall : public engine::SceneComponent {
public:
    engine::Ref<SoundManager> soundManager;
    std::string sound;

    void OnStart() override;
    void OnDisabled() override;
    void OnWallFall(engine::Vec3 at, bool againstWall);
};
