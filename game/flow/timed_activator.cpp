/*
 * Walks the authored entries once at start and gives each its own delayed action. Destruction is
 * passed to the engine with its delay; the other actions each get a routine that waits and then
 * looks its entry up again.
 */
#include "game/flow/timed_activator.hpp"

#include <string>

#include "engine/object/errors.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_manager.hpp"

void TimedActivator::OnStart() {
    for (std::size_t i = 0; i < entries.entries.size(); ++i) {
        const Entry& entry = entries.entries[i];
        switch (entry.action) {
            case Action::Activate:
            case Action::Deactivate:
            case Action::ReloadLevel:
            case Action::Call:
                StartRoutine(Scheduled(i, entry.action));
                break;
            case Action::Destroy:
                // Handed to the platform, so it happens even if this activator goes first.
                if (entry.target) engine::Destroy(*entry.target, entry.delay);
                break;
            default:
                break;
        }
    }
}

// The action is passed by value and the delay is read before the wait, so later edits to those two
// change nothing; edits to the target or function name do count.
engine::TimedRoutine TimedActivator::Scheduled(std::size_t index, Action action) {
    co_await engine::WaitForSeconds{EntryAt(index).delay};
    Entry& entry = EntryAt(index);
    switch (action) {
        case Action::Activate:
            entry.target->SetActive(true);
            break;
        case Action::Deactivate:
            entry.target->SetActive(false);
            break;
        case Action::ReloadLevel:
            engine::SceneManager::LoadScene(engine::SceneManager::GetSceneAt(0).name());
            break;
        case Action::Call:
            entry.target->SendMessage(entry.functionName);
            break;
        default:
            break;
    }
}

TimedActivator::Entry& TimedActivator::EntryAt(std::size_t index) {
    // Catches only a list that has become too short. Removing an earlier entry would shift the
    // rest under waiting routines, so entries must keep their places.
    if (index >= entries.entries.size())
        throw engine::IndexError("Timed entry " + std::to_string(index) + " is gone");
    return entries.entries[index];
}
