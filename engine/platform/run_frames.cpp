/*
 * Drives the game one frame at a time: a Tick gathers events, consults the hooks, steps the frame
 * loop and presents, and RunFrames repeats it until it returns false.
 */
#include "engine/platform/run_frames.hpp"

#include <utility>

#include "engine/input/input.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/platform/backend.hpp"

namespace engine {

FrameRun::FrameRun(Backend& backend, std::optional<int> maxFrames, FrameHooks hooks)
    : backend_(backend), maxFrames_(maxFrames), hooks_(std::move(hooks)) {}

bool FrameRun::Tick() {
    if (maxFrames_ && frames_ >= *maxFrames_) return false;
    backend_.PumpEvents();
    if (backend_.quitRequested()) return false;
    // A suspended tick leaves frames_ and time_ alone, so it uses up none of maxFrames.
    if (backend_.suspended()) {
        backend_.WaitForEvents();
        return true;
    }
    if (hooks_.before && !hooks_.before(time_)) return false;
    // After the hooks, so an Escape from a script quits as one from the keyboard does.
    if (backend_.escapeQuits() && Input::GetKeyDown(Key::Escape)) return false;
    float dt = backend_.NextFrameTime();
    FrameLoop::Step(dt);
    backend_.Present();
    if (hooks_.after) hooks_.after();
    // Added only after the step, so the `before` hook sees 0 on the first frame and later the sum
    // of the frames already finished.
    time_ += dt;
    ++frames_;
    return true;
}

int RunFrames(Backend& backend, std::optional<int> maxFrames, const FrameHooks& hooks) {
    FrameRun run(backend, maxFrames, hooks);
    while (run.Tick()) {
    }
    return run.frames();
}

}  // namespace engine
