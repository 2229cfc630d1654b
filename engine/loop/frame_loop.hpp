#pragma once

#include <functional>

namespace engine {

class Scene;

// Runs one frame of the game. The order of phases is fixed here and nowhere else.
class FrameLoop {
public:
    // `unscaledDelta` is the real time since the last frame, in seconds.
    static void Step(float unscaledDelta);
    // Draws the frame; set by the backend, empty when nothing is shown.
    static void SetRenderer(std::function<void()> render);
    // Routes this frame's input to whoever takes it before game code (the UI); set by the
    // backend and the test world.
    static void SetInputStage(std::function<void()> stage);
    // Forgets the renderer and the input stage.
    static void Reset();

private:
    static void StartPending(Scene* scene);
    static void RunFixedSteps();
    static inline std::function<void()> render_;
    static inline std::function<void()> inputStage_;
};

}  // namespace engine
