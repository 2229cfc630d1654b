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

// A run of frames, one Tick a frame, so that a desktop loop and a browser's main loop (which
// calls back once per animation frame and keeps no stack between calls) drive it alike. The run
// ends when the backend asks to quit, Escape is pressed (except in a browser, where a page has
// no quitting), a hook ends it, or `maxFrames` frames have run. While the backend is suspended
// (focus lost, minimised, tab hidden) no frame is stepped, so no game time passes.
class FrameRun {
public:
    FrameRun(Backend& backend, std::optional<int> maxFrames, FrameHooks hooks = {});

    // Reads the events and steps one frame (none while suspended). False once the run is over.
    bool Tick();
    int frames() const { return frames_; }

private:
    Backend& backend_;
    std::optional<int> maxFrames_;
    FrameHooks hooks_;
    int frames_ = 0;
    float time_ = 0;
};

// Ticks a run until it is over; returns the frames stepped.
int RunFrames(Backend& backend, std::optional<int> maxFrames, const FrameHooks& hooks = {});

}  // namespace engine
