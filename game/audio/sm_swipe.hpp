#pragma once

#include <string>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/audio/sound_manager.hpp"

// Plays a sound at a node on every swipe the swipe signal announces.
class SMSwipe : public engine::SceneComponent {
public:
    engine::Ref<SoundManager> soundManager;
    engine::Ref<engine::SceneNode> at;
    std::string sound;

    void OnStart() override;
    void OnDisabled() override;
    void OnSwipeHandler(bool isRight);
};
