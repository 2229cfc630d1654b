/*
 * Runs posted jobs at once or queues them in order, by one process-wide flag.
 */
#include "engine/loop/deferred_work.hpp"

#include <deque>
#include <utility>

#include "engine/scene/guard.hpp"

namespace engine {

namespace {
bool deferring = false;
std::deque<std::function<void()>> waiting;
}  // namespace

void DeferredWork::Post(std::function<void()> job) {
    if (deferring)
        waiting.push_back(std::move(job));
    else
        Guarded(nullptr, "deferred work", job);
}

// Turning this off leaves waiting jobs queued for RunOne.
void DeferredWork::SetDeferring(bool on) {
    deferring = on;
}

bool DeferredWork::RunOne() {
    if (waiting.empty()) return false;
    std::function<void()> job = std::move(waiting.front());
    // Off the queue before it runs, so the job may itself post or reset.
    waiting.pop_front();
    Guarded(nullptr, "deferred work", job);
    return true;
}

void DeferredWork::Reset() {
    deferring = false;
    waiting.clear();
}

}  // namespace engine
