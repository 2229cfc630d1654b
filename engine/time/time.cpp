/*
 * Restores the shared clock to the values its header initializers give; the two must stay equal.
 */
#include "engine/time/time.hpp"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    time_ = 0;
    unscaledTime_ = 0;
    fixedAccumulator_ = 0;
    frameCount_ = 0;
    fixedStepCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
