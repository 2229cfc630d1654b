#include "app/game_session.hpp"

#include <cstdint>
#include <iostream>
#include <utility>

#include "app/own_files.hpp"
#include "content/game_assets.hpp"
#include "content/game_scene.hpp"
#include "engine/device/folder_viewer.hpp"
#include "engine/device/screen.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/data_folder_setup.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/log.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/guides.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/core/authored_names.hpp"
#include "game/presentation/motion_preference.hpp"
#include "game/settings/game_setting.hpp"

namespace {

int Report(const std::string& error) {
    std::cerr << "castle-climb: " << error << "\n";
    return 1;
}

}  // namespace

GameSession::GameSession(const LaunchOptions& options, GameInputs inputs)
    : options_(options),
      inputs_(std::move(inputs)),
      renderer_([this] {
          engine::UiSystem::Build(uiList_);
          return engine::gl::UiFrame{&uiList_, engine::UiSystem::fontAtlas()};
      }),
      driver_(options_, inputs_) {}

std::unique_ptr<GameSession> GameSession::Open(const LaunchOptions& options, GameInputs inputs,
                                               std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession(options, std::move(inputs)));
    GameSession& s = *session;
    s.backend_ = engine::MakeSdlBackend(options.headless ? engine::BackendMode::Headless
                                                         : engine::BackendMode::Windowed);
    s.dataFolder_ =
        options.dataDir.empty() ? s.backend_->UserDataFolder(s.dataFolderFault_) : options.dataDir;
    // Before anything is written: an output aimed at the game's own files would destroy them.
    for (auto [flag, output] : {std::pair{"--audio-out", &options.audioOut},
                                std::pair{"--screenshot", &options.screenshot}}) {
        std::optional<std::string> fault =
            output->empty() ? std::nullopt : OwnFileFault(flag, *output, s.dataFolder_);
        if (fault) {
            error = *fault;
            return nullptr;
        }
    }
    // The sound file next, so a path that cannot be written stops the run before it starts.
    if (!options.audioOut.empty() && !s.audio_.CreateFile(options.audioOut, error)) return nullptr;
    return session;
}

bool GameSession::OpenWindow(std::string& error) {
    engine::WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    if (!backend_->Open(window, error)) return false;
    // A window draws every frame: its shaders compile while the scene is built, and a renderer
    // it cannot have stops the run before the first frame. A headless run makes its renderer
    // for its first picture.
    if (!options_.headless) renderer_.Start();
    // A headless run records from the start; a player's device opens when sound may start.
    if (options_.headless) {
        if (!audio_.Open(true, error)) return false;
    } else {
        backend_->WhenSoundMayStart([this] {
            std::string unused;  // without a sound file to write, a missing device is no error
            audio_.Open(false, unused);
        });
    }

    if (backend_->hasVibrationMotor())
        engine::Vibration::SetMotor([this](int milliseconds) { backend_->Vibrate(milliseconds); });

    engine::SetUpDataFolder(dataFolder_, dataFolderFault_);
    MotionPreference::SeedFromDevice(backend_->prefersReducedMotion());

    engine::Graphics::SetDevice(&renderer_);
    // A window shows every frame. Off screen nobody sees a frame unless a picture is made of it,
    // and pictures draw their own, so a headless run rasterises only when asked to.
    const std::uint64_t every = options_.headless ? options_.renderEvery.value_or(0) : 1;
    if (every > 0)
        engine::FrameLoop::SetRenderer([this, every] {
            engine::gl::GlRenderer* renderer = renderer_.get();
            if (renderer && engine::Time::frameCount() % every == 0)
                renderer->RenderFrame(engine::Screen::width(), engine::Screen::height());
        });
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    engine::FolderViewer::SetOpener([this](const std::string& f) { backend_->OpenFolder(f); });
    if (options_.dev) EnsureGameSetting().developmentMode = true;
    engine::Guides::SetEnabled(options_.guides);
    RegisterGameScene(inputs_.levels);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    run_.emplace(*backend_, options_.frames,
                 engine::FrameHooks{[this](float time) { return driver_.Before(time); },
                                    [this] { driver_.After(); }});
    return true;
}

GameSession::~GameSession() {
    engine::Vibration::SetMotor({});
    engine::FrameLoop::SetRenderer({});
    engine::FrameLoop::SetInputStage({});
    engine::FolderViewer::SetOpener({});
    engine::SceneManager::UnloadAll();
    engine::Graphics::SetDevice(nullptr);
    renderer_.Reset();
    backend_.reset();
}

bool GameSession::Tick() {
    if (backend_->graphicsRestorations() != restorations_) RestoreGraphics();
    // The start goes in steps, one a call: a browser returns to the page between two, so none
    // keeps it busy for long.
    std::string error;
    switch (stage_) {
        case Stage::Window:
            stage_ = Stage::Scene;
            return OpenWindow(error) || StopStart(error);
        case Stage::Scene:
            stage_ = Stage::Renderer;
            engine::SceneManager::ApplyPendingLoad();
            return true;
        case Stage::Renderer:
            // The shaders compiled while the scene was built; the first frame waits for what is
            // left of them, on a context that is there.
            if (backend_->graphicsLost()) return true;
            stage_ = Stage::Frames;
            if (!options_.headless && !renderer_.Make(error)) return StopStart(error);
            break;
        case Stage::Frames:
            break;
    }
    return run_->Tick();
}

bool GameSession::StopStart(std::string error) {
    startFault_ = std::move(error);
    return false;
}

// The scene, the save and the level are untouched by a lost context; only the GL side is made
// again. The page shows a message on this error line, as nothing can be drawn without it.
void GameSession::RestoreGraphics() {
    restorations_ = backend_->graphicsRestorations();
    std::string error;
    if (!renderer_.Restore(error))
        engine::Log::Error("Graphics: the restored context cannot be drawn with: " + error);
}

int GameSession::Finish() {
    // A run that could not start leaves nothing behind it.
    if (startFault_) {
        audio_.Discard();
        return Report(*startFault_);
    }
    // The last save reaches the disk before the process ends.
    engine::FileWriter::Wait();
    bool shotOk = options_.screenshot.empty() || WriteScreenshot(options_.screenshot);
    int outcome = driver_.Outcome();
    std::string error;
    if (!audio_.Finish(error)) return Report(error);
    return shotOk ? outcome : 1;
}
