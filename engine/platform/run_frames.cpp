#include "engine/platform/run_frames.hpp"

#include "engine/input/input.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/platform/backend.hpp"

namespace engine {

int RunFrames(Backend& backend, std::optional<int> maxFrames, const FrameHooks& hooks) {
    int frames = 0;
    float time = 0;
    while (!maxFrames || frames < *maxFrames) {
        backend.PumpEvents();
        if (backend.quitRequested()) break;
        if (backend.suspended()) {
            backend.WaitForEvents();
            continue;
        }
        if (hooks.before && !hooks.before(time)) break;
        // After the hooks, so an Escape from a script quits as one from the keyboard does.
        if (Input::GetKeyDown(Key::Escape)) break;
        float dt = backend.NextFrameTime();
        FrameLoop::Step(dt);
        backend.Present();
        if (hooks.after) hooks.after();
        time += dt;
        ++frames;
    }
    return frames;
}

}  // namespace engine
