#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

// Schedules authored actions at its start moment, each after its own delay counted from then.
class TimedActivator : public engine::SceneComponent {
public:
    enum class Action { Activate = 0, Deactivate = 1, Destroy = 2, ReloadLevel = 3, Call = 4 };

    struct Entry {
        engine::Ref<engine::SceneNode> target;  // not used by ReloadLevel
        std::string functionName;               // used by Call only
        Action action = Action::Activate;
        float delay = 0;  // seconds from the start moment
    };

    struct Entries {
        std::vector<Entry> entries;
    };

    Entries entries;

    // Read only at the start moment: an entry added later is never scheduled.
    void AddEntry(Entry entry) { entries.entries.push_back(std::move(entry)); }

    void OnStart() override;

private:
    // Entries are found by index when they come due, so later appends cannot leave a routine
    // holding a moved entry, and edits made meanwhile take effect.
    engine::TimedRoutine Scheduled(std::size_t index, Action action);
    Entry& EntryAt(std::size_t index);
};
