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
    std::string reason;
    std::string folder =
        options.dataDir.empty() ? s.backend_->UserDataFolder(reason) : options.dataDir;
    // Before anything is written: an output aimed at the game's own files would destroy them.
    for (auto [flag, output] : {std::pair{"--audio-out", &options.audioOut},
                                std::pair{"--screenshot", &options.screenshot}}) {
        std::optional<std::string> fault =
            output->empty() ? std::nullopt : OwnFileFault(flag, *output, folder);
        if (fault) {
            error = *fault;
            return nullptr;
        }
    }
    // The sound file next, so a path that cannot be written stops the run before it starts.
    if (!options.audioOut.empty() && !s.audio_.CreateFile(options.audioOut, error)) return nullptr;
    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    if (!s.backend_->Open(window, error)) return nullptr;
    // A window draws every frame, so a renderer it cannot have stops it now; a headless run
    // makes its renderer for its first picture.
    if (!options.headless && !s.renderer_.Make(error)) return nullptr;
    // A headless run records from the start; a player's device opens when sound may start.
    if (options.headless) {
        if (!s.audio_.Open(true, error)) return nullptr;
    } else {
        s.backend_->WhenSoundMayStart([&s] {
            std::string unused;  // without a sound file to write, a missing device is no error
            s.audio_.Open(false, unused);
        });
    }

    if (s.backend_->hasVibrationMotor())
        engine::Vibration::SetMotor([&s](int milliseconds) { s.backend_->Vibrate(milliseconds); });

    engine::SetUpDataFolder(folder, reason);
    MotionPreference::SeedFromDevice(s.backend_->prefersReducedMotion());

    engine::Graphics::SetDevice(&s.renderer_);
    // A window shows every frame. Off screen nobody sees a frame unless a picture is made of it,
    // and pictures draw their own, so a headless run rasterises only when asked to.
    const std::uint64_t every = options.headless ? options.renderEvery.value_or(0) : 1;
    if (every > 0)
        engine::FrameLoop::SetRenderer([&s, every] {
            engine::gl::GlRenderer* renderer = s.renderer_.get();
            if (renderer && engine::Time::frameCount() % every == 0)
                renderer->RenderFrame(engine::Screen::width(), engine::Screen::height());
        });
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    engine::FolderViewer::SetOpener([&s](const std::string& f) { s.backend_->OpenFolder(f); });
    if (options.dev) EnsureGameSetting().developmentMode = true;
    engine::Guides::SetEnabled(options.guides);
    RegisterGameScene(s.inputs_.levels);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    s.run_.emplace(*s.backend_, options.frames,
                   engine::FrameHooks{[&s](float time) { return s.driver_.Before(time); },
                                      [&s] { s.driver_.After(); }});
    return session;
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
    // The scene is built in a call of its own, before the first frame: a browser returns to
    // the page between the two, so neither keeps it busy for long.
    if (!built_) {
        built_ = true;
        engine::SceneManager::ApplyPendingLoad();
        return true;
    }
    return run_->Tick();
}

// The scene, the save and the level are untouched by a lost context; only the GL side is made
// again. The page shows a message on this error line, as nothing can be drawn without it.
void GameSession::RestoreGraphics() {
    restorations_ = backend_->graphicsRestorations();
    std::string error;
    engine::gl::GlRenderer* renderer = renderer_.get();
    if (renderer && !renderer->Rebuild(&error))
        engine::Log::Error("Graphics: the restored context cannot be drawn with: " + error);
}

int GameSession::Finish() {
    // The last save reaches the disk before the process ends.
    engine::FileWriter::Wait();
    bool shotOk = options_.screenshot.empty() || WriteScreenshot(options_.screenshot);
    int outcome = driver_.Outcome();
    std::string error;
    if (!audio_.Finish(error)) {
        std::cerr << "castle-climb: " << error << "\n";
        return 1;
    }
    return shotOk ? outcome : 1;
}
