/*
 * Passes changes of the enabled flag to the lifecycle and routine calls to the scheduler.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/routine_scheduler.hpp"

namespace engine {

void SceneComponent::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Until a node owns the component, only the flag is stored.
    if (node_) Lifecycle::Refresh(*this);
}

void SceneComponent::StartRoutine(const TimedRoutine& routine) {
    RoutineScheduler::Start(*this, routine);
}

void SceneComponent::StopRoutine(const TimedRoutine& routine) {
    RoutineScheduler::Stop(routine);
}

}  // namespace engine
