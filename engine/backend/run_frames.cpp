/*
 * Pumps events, checks for quitting, then steps and presents one frame per pass, so a quit ends
 * the loop before another frame runs.
 */
#include "engine/backend/run_frames.hpp"

#include "engine/backend/backend.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/frame_loop.hpp"

namespace engine {

int RunFrames(Backend& backend, std::optional<int> maxFrames) {
    int frames = 0;
    while (!maxFrames || frames < *maxFrames) {
        backend.PumpEvents();
        if (backend.quitRequested() || Input::GetKeyDown(Key::Escape)) break;
        if (backend.suspended()) {
            backend.WaitForEvents();
            // Suspended passes skip the count, so waiting uses up none of `maxFrames`.
            continue;
        }
        FrameLoop::Step(backend.NextFrameTime());
        backend.Present();
        ++frames;
    }
    return frames;
}

}  // namespace engine
