/*
 * Holds destruction requests with their due times. A flush swaps the list out, destroys what is
 * due and puts the rest back, so a request added by a teardown callback waits for the next flush.
 */
#include "engine/scene/destroy_queue.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/time/time.hpp"

namespace engine {

void DestroyQueue::Add(Object& object, float delay) {
    entries_.push_back({Ref<Object>(object), Time::timePrecise() + (delay > 0 ? delay : 0)});
}

void DestroyQueue::FlushDue() {
    if (entries_.empty()) return;
    scratch_.clear();
    std::swap(entries_, scratch_);
    double now = Time::timePrecise();
    for (Entry& e : scratch_) {
        if (!e.object) continue;  // already gone: nothing to do
        if (e.due > now) {
            entries_.push_back(std::move(e));
            continue;
        }
        Lifecycle::DestroyNow(*e.object);
    }
    scratch_.clear();
}

void DestroyQueue::Reset() {
    entries_.clear();
    scratch_.clear();
}

}  // namespace engine
