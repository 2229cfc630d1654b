/*
 * Keeps two lists, component listeners and trigger entries, and calls both on a raise. Listeners
 * are matched by target and entries by identity slot, so an entry is still found after its
 * trigger's list has moved it.
 */
#include "game/core/game_event.hpp"

#include <algorithm>
#include <string>

#include "engine/object/errors.hpp"
#include "game/core/game_event_listener.hpp"

namespace {

// The entry at `index` as the list stands now; a list shrunk below it ends the raise.
template <class List>
const typename List::value_type& EntryAt(const List& list, std::size_t index) {
    // With three listeners, if the one at index 2 removes all three, index 1 is then outside the
    // empty list; the throw also keeps the trigger entries from being called.
    if (index >= list.size())
        throw engine::IndexError("Index " + std::to_string(index) +
                                 " is outside an event list of length " +
                                 std::to_string(list.size()));
    return list[index];
}

}  // namespace

void GameEvent::Raise(const engine::ObjectArray& obj) {
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty list
    // runs nothing.
    for (std::size_t i = eventListeners.size(); i-- > 0;)
        EntryAt(eventListeners, i)->OnEventRaised(obj);
    for (std::size_t i = eventTriggers.size(); i-- > 0;) {
        EventData* entry = *EntryAt(eventTriggers, i);
        // A destroyed entry empties its slot but does not take it out of this list, so the pointer
        // can be null here.
        if (!entry) throw engine::NullReferenceError("A trigger entry of '" + name + "' is gone");
        entry->OnEventRaised(obj);
    }
}

void GameEvent::RegisterListener(GameEventListener& listener) {
    auto same = [&](const engine::Ref<GameEventListener>& r) { return r.SameTarget(&listener); };
    // A repeated registration is ignored, so a raise calls a listener once and one unregistration
    // removes it.
    if (std::none_of(eventListeners.begin(), eventListeners.end(), same))
        eventListeners.emplace_back(&listener);
}

void GameEvent::UnregisterListener(GameEventListener& listener) {
    auto same = [&](const engine::Ref<GameEventListener>& r) { return r.SameTarget(&listener); };
    auto it = std::find_if(eventListeners.begin(), eventListeners.end(), same);
    if (it != eventListeners.end()) eventListeners.erase(it);
}

void GameEvent::RegisterListener(EventData& listener) {
    const EventData::Slot& slot = listener.identity();
    if (std::find(eventTriggers.begin(), eventTriggers.end(), slot) == eventTriggers.end())
        eventTriggers.push_back(slot);
}

void GameEvent::UnregisterListener(EventData& listener) {
    const EventData::Slot& slot = listener.existingIdentity();
    // An entry without a slot was never registered, and looking it up must not make one.
    if (!slot) return;
    auto it = std::find(eventTriggers.begin(), eventTriggers.end(), slot);
    if (it != eventTriggers.end()) eventTriggers.erase(it);
}
