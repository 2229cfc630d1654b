/*
 * Keeps suspended routines in a list and resumes them when their wait is over. Resume runs a body
 * until it suspends or ends and, if it now waits, queues an entry with the due time, the frame and
 * step counts and the generation of that moment. A pass drops stale entries, resumes the due ones
 * and keeps the rest. Stop takes nothing off the list: it raises the generation, and the entry is
 * dropped when a pass next meets it.
 */
#include "engine/scene/routine_scheduler.hpp"

#include "engine/scene/component.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

void RoutineScheduler::Start(SceneComponent& owner, const TimedRoutine& routine) {
    const auto& state = routine.state();
    if (!state || state->handle.done() || state->running) return;
    ++state->generation;  // the wait it may be in no longer resumes it
    Resume(owner, state);
}

void RoutineScheduler::Stop(const TimedRoutine& routine) {
    if (const auto& state = routine.state()) {
        ++state->generation;
        state->waiting = false;
    }
}

void RoutineScheduler::Resume(SceneComponent& owner,
                              const std::shared_ptr<detail::RoutineState>& state) {
    std::shared_ptr<detail::RoutineState> keep = state;  // the body may drop the last owner
    auto& promise = keep->handle.promise();
    promise.wait = WaitKind::None;
    keep->waiting = false;
    keep->running = true;
    keep->handle.resume();
    keep->running = false;
    // Start's caller gets the error directly, while a pass logs it through Guarded. Either way no
    // new wait is queued.
    if (promise.error) {
        std::exception_ptr error = promise.error;
        promise.error = nullptr;
        std::rethrow_exception(error);
    }
    if (keep->handle.done() || promise.wait == WaitKind::None) return;
    keep->waiting = true;
    double due = Time::timePrecise() + (promise.wait == WaitKind::Seconds ? promise.seconds : 0.0);
    live_.push_back({keep, Ref<SceneComponent>(owner), keep->generation, owner.routineEpoch(),
                     promise.wait, due, Time::frameCount(), Time::fixedStepCount()});
}

bool RoutineScheduler::Stale(const Entry& e) {
    SceneComponent* owner = e.owner.get();
    // If the owner is gone or its node inactive when a pass looks, the wait is dropped, not
    // paused.
    return !owner || owner->routineEpoch() != e.ownerEpoch || e.generation != e.state->generation ||
           e.state->handle.done() || !owner->node().activeInHierarchy();
}

void RoutineScheduler::ResumeWhere(bool fixed) {
    auto& live = live_;
    auto& scratch = scratch_;
    if (live.empty()) return;
    scratch.clear();
    // Resumed bodies push new waits into the emptied list, so those are not looked at in this
    // pass.
    std::swap(live, scratch);
    double now = Time::timePrecise();
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        Entry e = std::move(scratch[i]);
        if (Stale(e)) continue;
        // The counts must have moved on: a wait of 0 seconds begun in frame 10 resumes in frame 11
        // at the earliest.
        bool due =
            fixed ? (e.kind == WaitKind::FixedStep && Time::fixedStepCount() > e.fixedStep)
                  : (e.kind == WaitKind::Seconds && Time::frameCount() > e.frame && now >= e.due);
        if (!due) {
            live.push_back(std::move(e));
            continue;
        }
        SceneComponent& owner = *e.owner;
        Guarded(&owner, "routine", [&] { Resume(owner, e.state); });
    }
    scratch.clear();
}

void RoutineScheduler::ResumeTimed() {
    ResumeWhere(false);
}
void RoutineScheduler::ResumeFixed() {
    ResumeWhere(true);
}

std::size_t RoutineScheduler::PendingCount() {
    std::size_t n = 0;
    for (const Entry& e : live_)
        if (!Stale(e)) ++n;
    return n;
}

void RoutineScheduler::Reset() {
    live_.clear();
    scratch_.clear();
}

}  // namespace engine
