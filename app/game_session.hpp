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

// One play of the game: the backend with its window, the renderer, the sound output, the UI's
// draw list, the loaded game scene and the driver. The first Ticks start it (the window, the
// renderer and the sound, then the scene, then the first frame); after them one Tick is one
// frame. The destructor tears the scene down while the GL context still exists, then the
// renderer, then the window.
class GameSession final : public engine::Session {
public:
    // Checks the outputs and makes a requested sound file; nothing, with the reason in `error`,
    // when one cannot be had. A window or renderer that cannot be had ends the first Ticks, and
    // Finish reports it.
    static std::unique_ptr<GameSession> Open(const LaunchOptions& options, GameInputs inputs,
                                             std::string& error);
    ~GameSession() override;

    bool Tick() override;
    int Finish() override;

private:
    enum class Stage { Window, Scene, Renderer, Frames };

    GameSession(const LaunchOptions& options, GameInputs inputs);
    // Opens the backend, starts the renderer and the sound and asks for the game scene.
    bool OpenWindow(std::string& error);
    // Ends the run in its start: false, with `error` for Finish to report.
    bool StopStart(std::string error);
    void RestoreGraphics();

    LaunchOptions options_;
    GameInputs inputs_;
    std::unique_ptr<engine::Backend> backend_;
    engine::UiDrawList uiList_;
    LazyRenderer renderer_;
    AudioOutput audio_;
    GameDriver driver_;
    std::optional<engine::FrameRun> run_;
    std::string dataFolder_, dataFolderFault_;
    Stage stage_ = Stage::Window;
    std::optional<std::string> startFault_;
    std::uint64_t restorations_ = 0;
};
