#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "engine/object/block_pool.hpp"
#include "engine/routine/coroutine.hpp"

namespace engine {

enum class WaitKind { None, Seconds, FixedStep };

class TimedRoutine;

namespace detail {
struct RoutineState;
}

// A resumable routine owned by a component. Created suspended; StartRoutine runs it up to its
// first wait. One routine object has one position: starting it again while it waits runs it on
// at once, and the wait it was in then ends without resuming it.
class TimedRoutine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        WaitKind wait = WaitKind::None;
        float seconds = 0;
        std::exception_ptr error;

        // Routine frames come from the block pool: a routine started in play allocates nothing.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            BlockPool::Free(frame, size);
        }

        TimedRoutine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    TimedRoutine() = default;

    bool valid() const { return state_ != nullptr; }
    bool done() const;
    bool waiting() const;

    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    explicit TimedRoutine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
struct RoutineState {
    TimedRoutine::Handle handle;
    std::uint64_t generation = 0;  // bumped on every start and stop; stale waits are ignored
    bool running = false;
    bool waiting = false;
    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};
}  // namespace detail

// `co_await WaitForSeconds(t)`: resumes once t seconds of game time have passed, never in the
// frame in which the wait began.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// `co_await WaitForFixedStep()`: resumes after the next fixed step.
struct WaitForFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        h.promise().wait = WaitKind::FixedStep;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
