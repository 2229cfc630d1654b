#pragma once

#include <memory>
#include <string>

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "game/core/event_callback.hpp"

class GameEvent;

// One entry of a GameEventTrigger: an event and the response it gets.
//
// An entry is a plain record living inside its trigger's list, so events cannot hold a Ref to
// it. They hold its identity slot instead: the slot follows the entry when the list moves it and
// reads as empty once the entry is gone, so a stale registration is an error, not a dangling
// pointer. A copy is a new entry with no registrations of its own.
class EventData {
public:
    std::string name;
    engine::Ref<GameEvent> gameEvent;
    EventCallback response;

    EventData() = default;
    EventData(std::string entryName, engine::Ref<GameEvent> event, EventCallback callback = {})
        : name(std::move(entryName)), gameEvent(std::move(event)), response(std::move(callback)) {}
    EventData(const EventData& other);
    EventData(EventData&& other) noexcept;
    EventData& operator=(const EventData& other);
    EventData& operator=(EventData&& other) noexcept;
    ~EventData();

    void OnEventRaised(const engine::ObjectArray& obj) { response.Invoke(obj); }

    using Slot = std::shared_ptr<EventData*>;
    // The slot that events register; made on first registration.
    const Slot& identity();
    // The slot if one was made, else empty: an entry without one is in no list.
    const Slot& existingIdentity() const { return self_; }

private:
    void Release();
    Slot self_;
};
