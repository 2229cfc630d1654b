#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/input.hpp"

namespace engine {

// Turns SDL's mouse, finger, key and text events into engine::Input. Window points become
// drawable pixels with the origin at the bottom-left. The mouse is the primary pointer; so is
// the first finger down while no other is.
class SdlInput {
public:
    struct Sizes {
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
    };

    // Before a frame's events: drops touches that ended last frame, marks the rest stationary,
    // and lifts fingers that came down and up within the last frame, so every touch shows its
    // Began phase for one frame before it ends.
    void BeginFrame();
    void Handle(const SDL_Event& event, const Sizes& sizes);
    // After a frame's events: hands the touches to engine::Input.
    void EndFrame() const;

private:
    struct Finger {
        SDL_FingerID sdlId;
        Touch touch;
        bool primary = false;
        bool liftPending = false;
        Vec2 liftAt;
    };
    Finger* Find(SDL_FingerID id);
    int FreeFingerId() const;
    void Lift(Finger& finger, Vec2 at);

    std::vector<Finger> fingers_;
};

}  // namespace engine
