#pragma once

#include <stdexcept>
#include <string>

#include "bench/support/process.hpp"
#include "content/game_scene.hpp"
#include "engine/device/screen.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/authored_names.hpp"
#include "game/gameplay/castle.hpp"
#include "game/tools/autoplay.hpp"

namespace bench_support {

// The game scene of the saved level, played by the autoplay until the player has climbed three
// sections: the steady state a frame benchmark measures.
inline void ClimbToThirdSection() {
    constexpr float kFrame = 1.0f / 60.0f;
    bench_support::ResetProcess();
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    std::string error;
    auto levels = LoadLevels(CC_CONTENT_DIR "/levels.json", error);
    if (!levels) throw std::runtime_error(error);
    RegisterGameScene(*levels);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    Autoplay autoplay({1, ""});
    float time = 0;
    for (int frame = 0; frame < 60 * 60; ++frame, time += kFrame) {
        autoplay.Update(time, engine::Screen::width(), engine::Screen::height(), {});
        engine::FrameLoop::Step(kFrame);
        Castle* castle = engine::SceneManager::ActiveScene()->FindFirstOfType<Castle>();
        if (castle && castle->startIndex >= 3) return;
    }
    throw std::runtime_error("the autoplay did not climb three sections");
}

}  // namespace bench_support
