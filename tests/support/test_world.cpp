/*
 * Runs the engine frame by frame without a window, for tests of scenes, input and saved data. The
 * constructor resets the process-wide state, starts log capture and installs the data folder and
 * the UI input stage; the destructor resets again and deletes the folder. In between, a test loads
 * a scene, gives input and steps, and each step sees the input set before it. The state is shared
 * by the process, so two worlds must not be alive together.
 */
#include "tests/support/test_world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <stdexcept>

#include <unistd.h>

#include "engine/device/screen.hpp"
#include "engine/input/input_script.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/process_state.hpp"

namespace testing_support {

namespace fs = std::filesystem;

TestWorld::TestWorld(float frameTime) : frameTime_(frameTime) {
    // The random number and the process id keep tests running side by side out of each other's
    // folders.
    std::random_device rd;
    // One folder per test, so what the game keeps beside its data folder is the test's too.
    root_ = (fs::temp_directory_path() /
             ("cc-test-" + std::to_string(rd()) + "-" + std::to_string(::getpid())))
                .string();
    dataDir_ = root_ + "/data";
    fs::create_directories(dataDir_);
    ResetProcessState();
    engine::Log::StartCapture();
    StartProcess();
}

// Has to follow every reset, so the constructor and Restart both end with it.
void TestWorld::StartProcess() {
    engine::DataFolder::Set(dataDir_);
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
}

void TestWorld::Restart() {
    ResetProcessState();
    StartProcess();
}

TestWorld::~TestWorld() {
    // The reset comes before capture stops, so what it logs is still captured.
    ResetProcessState();
    engine::Log::StopCapture();
    std::error_code ec;
    // The error_code form reports failure without throwing a filesystem error out of the
    // destructor.
    fs::remove_all(root_, ec);
}

engine::Scene& TestWorld::Load(const std::string& name, engine::SceneBuilder builder) {
    engine::SceneManager::Register(name, std::move(builder));
    engine::SceneManager::LoadScene(name);
    // Applies the load here rather than leaving it pending, so the returned scene is the active
    // one before any frame is stepped.
    engine::SceneManager::ApplyPendingLoad();
    return scene();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine::FrameLoop::Step(frameTime_);
}

void TestWorld::StepFor(float seconds) {
    // Rounds to the nearest frame, since float division can land just under a whole number: 0.5 s
    // at 1/60 is 30 steps.
    Step(static_cast<int>(std::lround(seconds / frameTime_)));
}

void TestWorld::StepWith(float frameTime, int frames) {
    for (int i = 0; i < frames; ++i)
        engine::FrameLoop::Step(frameTime);
}

engine::Scene& TestWorld::scene() const {
    engine::Scene* s = engine::SceneManager::ActiveScene();
    // Throws rather than returning a reference to nothing.
    if (!s) throw std::logic_error("no scene is loaded");
    return *s;
}

bool TestWorld::Logged(const std::string& text, engine::LogLevel level) const {
    for (const auto& line : log())
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines of any level, and a line holding the text twice counts once.
int TestWorld::CountLogged(const std::string& text) const {
    int n = 0;
    for (const auto& line : log())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

void TestWorld::PointerDown(engine::Vec2 at) {
    // The position is set first, so the press happens at `at` and not where the pointer was.
    engine::Input::SetPointer(at);
    engine::Input::PressPointer(0);
}

void TestWorld::PointerMove(engine::Vec2 to) {
    engine::Input::SetPointer(to);
}

void TestWorld::PointerUp(engine::Vec2 at) {
    engine::Input::SetPointer(at);
    engine::Input::ReleasePointer(0);
}

void TestWorld::Play(const std::string& script, const std::function<void(float)>& during) {
    std::string error;
    auto parsed = engine::ParseInputScript(script, error);
    if (!parsed) {
        ADD_FAILURE() << error;
        return;
    }
    engine::InputScriptPlayer player(*parsed);
    float elapsed = 0;
    // Goes on past the script's end until the player is idle as well.
    while (!player.finished(elapsed) || !player.idle()) {
        // Input goes in before the step that should see it. The first round applies time 0, and
        // `during` then gets one frame time, such as 1/60.
        player.Apply(elapsed, engine::Screen::height(), [](const std::string&) {});
        Step();
        elapsed += frameTime_;
        if (during) during(elapsed);
    }
}

}  // namespace testing_support
