/*
 * Ties each coroutine frame to a shared state whose destructor destroys it.
 */
#include "engine/routine/routine.hpp"

#include "engine/object/block_pool.hpp"

namespace engine {

TimedRoutine TimedRoutine::promise_type::get_return_object() {
    auto s = std::allocate_shared<detail::RoutineState>(PoolAllocator<detail::RoutineState>());
    s->handle = Handle::from_promise(*this);
    // A raw pointer, since the state owns this frame and a shared one would keep both alive.
    state = s.get();
    return TimedRoutine(std::move(s));
}

bool TimedRoutine::done() const {
    return state_ && state_->handle.done();
}

bool TimedRoutine::waiting() const {
    return state_ && state_->waiting;
}

}  // namespace engine
