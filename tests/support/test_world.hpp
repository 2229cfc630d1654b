#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/io/log.hpp"
#include "engine/scene/scene_manager.hpp"

namespace testing_support {

// An engine with no window: steps frames with a chosen frame time, gives the test its own data
// folder (inside a folder of its own, which also holds what is kept beside it), captures the log,
// and puts every process-wide state back when it goes.
class TestWorld {
public:
    explicit TestWorld(float frameTime = 1.0f / 60.0f);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Every process-wide state as a new process of the game finds it, on the same data folder
    // (what a process left in its files stays).
    void Restart();

    // Registers a scene built by `builder` and loads it (in the next frame step).
    engine::Scene& Load(const std::string& name, engine::SceneBuilder builder);
    void Step(int frames = 1);
    void StepFor(float seconds);
    void StepWith(float frameTime, int frames = 1);
    float frameTime() const { return frameTime_; }

    engine::Scene& scene() const;
    const std::string& dataDir() const { return dataDir_; }
    // Log lines captured so far; `Logged` tells whether a line containing `text` was written.
    const std::vector<engine::LogLine>& log() const { return engine::Log::Captured(); }
    bool Logged(const std::string& text, engine::LogLevel level) const;
    int CountLogged(const std::string& text) const;

    // Input a player would give, applied before the next frame step.
    void PointerDown(engine::Vec2 at);
    void PointerMove(engine::Vec2 to);
    void PointerUp(engine::Vec2 at);
    // Plays input-script lines from now, their times counted from this call, a frame step at a
    // time; `during` is called after each step with the time played. A script that does not
    // parse fails the test.
    void Play(const std::string& script, const std::function<void(float)>& during = {});

private:
    void StartProcess();

    float frameTime_;
    std::string root_;
    std::string dataDir_;
};

}  // namespace testing_support
