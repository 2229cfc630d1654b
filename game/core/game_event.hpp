#pragma once

#include <vector>

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/event_callback.hpp"
#include "game/core/event_data.hpp"

class GameEventListener;

// A shared event: raising it calls every party registered at that moment with the payload.
class GameEvent : public engine::SharedAsset {
public:
    // Listeners from the last registered to the first, then trigger entries the same way. Each
    // list's count is read once and each index fetched afresh, so a party may unregister itself
    // (or any later one) mid-raise; parties registered mid-raise wait for the next raise.
    void Raise(const engine::ObjectArray& obj);

    void RegisterListener(GameEventListener& listener);
    void UnregisterListener(GameEventListener& listener);
    void RegisterListener(EventData& listener);
    void UnregisterListener(EventData& listener);

private:
    std::vector<engine::Ref<GameEventListener>> eventListeners;
    std::vector<EventData::Slot> eventTriggers;
};
