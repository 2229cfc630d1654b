#include "app/run_game.hpp"

#include <iostream>
#include <memory>
#include <string>

#include "content/placeholder_scene.hpp"
#include "engine/backend/backend.hpp"
#include "engine/backend/data_folder_setup.hpp"
#include "engine/backend/run_frames.hpp"
#include "engine/io/log.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

int Fail(const std::string& message) {
    std::cerr << "castle-climb: " << message << "\n";
    return 1;
}

void ChooseDataFolder(const LaunchOptions& options, const engine::Backend& backend) {
    std::string reason;
    std::string folder = options.dataDir.empty() ? backend.UserDataFolder(reason) : options.dataDir;
    engine::SetUpDataFolder(folder, reason);
}

bool WriteScreenshot(const std::string& path) {
    std::optional<engine::Image> frame = engine::Graphics::CaptureFrame();
    std::string error;
    if (!frame || !engine::WritePng(*frame, path, false, &error)) {
        std::cerr << "castle-climb: cannot write the screenshot " << path
                  << (error.empty() ? "" : ": " + error) << "\n";
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    auto backend = engine::MakeSdlBackend(options.headless ? engine::BackendMode::Headless
                                                           : engine::BackendMode::Windowed);
    std::string error;
    if (!backend->Open({}, error)) return Fail(error);
    std::unique_ptr<engine::gl::GlRenderer> renderer = engine::gl::GlRenderer::Create(&error);
    if (!renderer) return Fail("cannot set up the renderer: " + error);

    ChooseDataFolder(options, *backend);
    engine::Graphics::SetDevice(renderer.get());
    engine::FrameLoop::SetRenderer(
        [&] { renderer->RenderFrame(engine::Screen::width(), engine::Screen::height()); });
    RegisterPlaceholderScene();
    engine::SceneManager::LoadScene(0);

    engine::RunFrames(*backend, options.frames);
    bool shotOk = options.screenshot.empty() || WriteScreenshot(options.screenshot);

    // The scene goes while the GL context still exists, then the renderer, then the window.
    engine::FrameLoop::SetRenderer({});
    engine::SceneManager::UnloadAll();
    engine::Graphics::SetDevice(nullptr);
    renderer.reset();
    return shotOk ? 0 : 1;
}
