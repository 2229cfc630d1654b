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
// draw list, the loaded game scene and the driver. One Tick is one frame; the destructor tears the
// scene down while the GL context still exists, then the renderer, then the window.
class GameSession final : public engine::Session {
public:
    // Opens the backend, the renderer and the sound and loads the game scene; nothing, with the
    // reason in `error`, when the window, the renderer or a requested sound file cannot be had.
    static std::unique_ptr<GameSession> Open(const LaunchOptions& options, GameInputs inputs,
                                             std::string& error);
    ~GameSession() override;

    bool Tick() override;
    int Finish() override;

private:
    GameSession(const LaunchOptions& options, GameInputs inputs);
    void RestoreGraphics();

    LaunchOptions options_;
    GameInputs inputs_;
    std::unique_ptr<engine::Backend> backend_;
    engine::UiDrawList uiList_;
    LazyRenderer renderer_;
    AudioOutput audio_;
    GameDriver driver_;
    std::optional<engine::FrameRun> run_;
    std::uint64_t restorations_ = 0;
    bool built_ = false;
};
