#pragma once

#include <functional>
#include <optional>

namespace engine {

class Backend;

// What a run does around each frame besides the frame itself.
struct FrameHooks {
    // Before the frame, after the backend's events are in: `time` is the run's time in seconds
    // (the sum of the frame times so far). Returning false ends the run before this frame.
    std::function<bool(float time)> before;
    // After the frame has been drawn.
    std::function<void()> after;
};

// Steps the frame loop with the backend's frame times until the backend asks to quit, Escape
// is pressed, a hook ends the run, or `maxFrames` frames have run. While the backend is
// suspended (focus lost, minimised) no frame is stepped, so no game time passes. Returns the
// frames stepped.
int RunFrames(Backend& backend, std::optional<int> maxFrames, const FrameHooks& hooks = {});

}  // namespace engine
