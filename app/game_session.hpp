#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/audio_output.hpp"
#include "app/game_driver.hpp"
#include "app/launch_options.hpp"
#include "app/lazy_renderer.hpp"
#include "engine/platform/backend.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/run_frames.hpp"
#include "engine/ui/ui_draw_list.hpp"

// One play of the game: the inputs, the backend with its window, the renderer, the sound output,
// the UI's draw list, the loaded game scene and the driver. The start goes in steps, one a Tick,
// the same on every platform, so that a browser returns to the page between two and none keeps
// it busy for long: the levels file and the input script; the font; the outputs; the window, in
// the backend's pieces; the renderer's start; the rest of the set-up; the scene's build; its
// coming to life; the renderer's finish. After them one Tick is one frame. A fault in a step ends
// the start, and Finish reports it. The destructor tears the scene down while the GL context still
// exists, then the renderer, then the window.
class GameSession final : public engine::Session {
public:
    explicit GameSession(const LaunchOptions& options);
    ~GameSession() override;

    bool Tick() override;
    bool waiting() const override;
    int Finish() override;

private:
    enum class Stage { Inputs, Font, Outputs, Window, Renderer, SetUp, Scene, Live, Ready, Frames };

    // The step of the stage the start is at; false, with `error`, when the start cannot go on.
    bool Step(Stage stage, std::string& error);
    bool ReadInputs(std::string& error);
    bool LoadFont(std::string& error);
    // Makes the screenshot folder asked for, refuses an output aimed at the game's own files and
    // makes a requested sound file, before anything else is written.
    bool CheckOutputs(std::string& error);
    // The data folder, looked up (and made, in SDL's place) once: when an output is checked
    // against it, or else at the set-up, which in a browser comes after its stored files.
    const std::string& DataFolder();
    // The sound, the data folder and the frame loop's parts; asks for the game scene.
    bool SetUp(std::string& error);
    void RestoreGraphics();

    LaunchOptions options_;
    std::optional<GameInputs> inputs_;
    std::unique_ptr<engine::Backend> backend_;
    engine::UiDrawList uiList_;
    LazyRenderer renderer_;
    AudioOutput audio_;
    std::optional<GameDriver> driver_;
    std::optional<engine::FrameRun> run_;
    std::optional<std::string> dataFolder_;
    std::string dataFolderFault_;
    Stage stage_ = Stage::Inputs;
    std::optional<std::string> startFault_;
    std::uint64_t restorations_ = 0;
};
