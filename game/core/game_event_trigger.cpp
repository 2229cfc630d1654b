/*
 * Registers each entry at creation and unregisters it at destruction; every entry needs its
 * gameEvent set.
 */
#include "game/core/game_event_trigger.hpp"

void GameEventTrigger::OnCreated() {
    for (EventData& entry : events)
        entry.gameEvent->RegisterListener(entry);
}

void GameEventTrigger::OnDestroyed() {
    for (EventData& entry : events)
        entry.gameEvent->UnregisterListener(entry);
}
