/*
 * Holds the game clock as static state shared by the whole process. FrameLoop, as a friend, can
 * write every field; other code reads them, and can change only the time scale or reset
 * everything.
 */
#pragma once

#include <cstdint>

namespace engine {

// Game clock. Inside a fixed step, deltaTime() reads the fixed step.
class Time {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float timeScale() { return timeScale_; }
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(time_); }
    static double timePrecise() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static std::uint64_t frameCount() { return frameCount_; }
    static std::uint64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    static void Reset();

private:
    friend class FrameLoop;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    // Summed in double: near 262144 seconds floats lie 1/32 s apart, so a float sum would lose a
    // 0.01 s step entirely.
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedAccumulator_ = 0;
    static inline std::uint64_t frameCount_ = 0;
    static inline std::uint64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
