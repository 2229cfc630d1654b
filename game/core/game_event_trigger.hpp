#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/core/event_data.hpp"
#include "game/core/game_event.hpp"

// Binds several events, each to its own response. Its entries stay registered from creation to
// destruction, so they keep answering while the trigger's node is inactive.
class GameEventTrigger : public engine::SceneComponent {
public:
    std::vector<EventData> events;

    void OnCreated() override;
    void OnDestroyed() override;
};
