#pragma once

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/signal.hpp"
#include "game/core/game_event.hpp"

// Binds one event to one response list; registered exactly while it is enabled.
class GameEventListener : public engine::SceneComponent {
public:
    // Event to register with.
    engine::Ref<GameEvent> Event;
    // Response to invoke when Event is raised.
    engine::ResponseList<engine::ObjectArray> Response;

    void OnEnabled() override { Event->RegisterListener(*this); }
    void OnDisabled() override { Event->UnregisterListener(*this); }

    void OnEventRaised(const engine::ObjectArray& obj) { Response.Invoke(obj); }
};
