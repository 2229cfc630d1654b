#include "app/game_session.hpp"

#include <cstdint>
#include <utility>

#include "app/console_text.hpp"
#include "app/own_files.hpp"
#include "content/game_assets.hpp"
#include "content/game_scene.hpp"
#include "engine/device/folder_viewer.hpp"
#include "engine/device/screen.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/data_folder_setup.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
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
    WriteFault(error);
    return 1;
}

}  // namespace

GameSession::GameSession(const LaunchOptions& options)
    : options_(options), renderer_([this] {
          engine::UiSystem::Build(uiList_);
          return engine::gl::UiFrame{&uiList_, engine::UiSystem::fontAtlas()};
      }) {}

// Before the window opens, so bad input stops the run at once.
bool GameSession::ReadInputs(std::string& error) {
    inputs_ = ReadGameInputs(options_, error);
    if (!inputs_) return false;
    driver_.emplace(options_, *inputs_);
    return true;
}

bool GameSession::LoadFont(std::string& error) {
    if (!engine::UiSystem::LoadFont()) {
        error = "cannot load the UI font " + std::string(engine::UiSystem::kDefaultFontFile) +
                " (Debian package fonts-dejavu-core)";
        return false;
    }
    return true;
}

bool GameSession::CheckOutputs(std::string& error) {
    if (!options_.screenshotDir.empty() &&
        !engine::Files::CreateFolder(options_.screenshotDir, &error))
        return false;
    backend_ = engine::MakeSdlBackend(options_.headless ? engine::BackendMode::Headless
                                                        : engine::BackendMode::Windowed);
    // An output aimed at the game's own files would destroy them.
    for (auto [flag, output] : {std::pair{"--audio-out", &options_.audioOut},
                                std::pair{"--screenshot", &options_.screenshot}}) {
        std::optional<std::string> fault =
            output->empty() ? std::nullopt : OwnFileFault(flag, *output, DataFolder());
        if (fault) {
            error = *fault;
            return false;
        }
    }
    // The sound file next, so a path that cannot be written stops the run before it starts.
    return options_.audioOut.empty() || audio_.CreateFile(options_.audioOut, error);
}

const std::string& GameSession::DataFolder() {
    if (!dataFolder_)
        dataFolder_ = options_.dataDir.empty() ? backend_->UserDataFolder(dataFolderFault_)
                                               : options_.dataDir;
    return *dataFolder_;
}

bool GameSession::SetUp(std::string& error) {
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

    engine::SetUpDataFolder(DataFolder(), dataFolderFault_);
    backend_->AfterFirstFrame(&engine::TidyDataFolder);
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
    RegisterGameScene(inputs_->levels);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    run_.emplace(*backend_, options_.frames,
                 engine::FrameHooks{[this](float time) { return driver_->Before(time); },
                                    [this] { driver_->After(); }});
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
    if (backend_ && backend_->graphicsRestorations() != restorations_) RestoreGraphics();
    if (stage_ == Stage::Frames) return run_->Tick();
    // The renderer is finished on a context that is there.
    if (stage_ == Stage::Ready && backend_->graphicsLost()) return true;
    const Stage stage = stage_;
    stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
    std::string error;
    if (Step(stage, error)) return true;
    startFault_ = std::move(error);
    return false;
}

// In a browser the set-up waits for the stored files.
bool GameSession::waiting() const {
    return stage_ == Stage::SetUp && !engine::StoredFilesLoaded();
}

bool GameSession::Step(Stage stage, std::string& error) {
    switch (stage) {
        case Stage::Inputs:
            return ReadInputs(error);
        case Stage::Font:
            return LoadFont(error);
        case Stage::Outputs:
            return CheckOutputs(error);
        case Stage::Window: {
            engine::WindowOptions window;
            window.width = options_.width;
            window.height = options_.height;
            const engine::Backend::Opening opening = backend_->OpenNext(window, error);
            // The backend's next piece in the next Tick.
            if (opening == engine::Backend::Opening::Going) stage_ = Stage::Window;
            return opening != engine::Backend::Opening::Failed;
        }
        case Stage::Renderer:
            // A window draws every frame: its shaders compile on the GPU from here on, while the
            // scene is built. A headless run makes its renderer for its first picture.
            if (!options_.headless) renderer_.Start();
            return true;
        case Stage::SetUp:
            // The data folder is set up here, so the start waits here for its stored files.
            if (!engine::StoredFilesLoaded()) {
                stage_ = Stage::SetUp;
                return true;
            }
            return SetUp(error);
        case Stage::Scene:
            engine::SceneManager::BuildPendingLoad();
            return true;
        case Stage::Live:
            engine::SceneManager::BringBuiltSceneToLife();
            return true;
        case Stage::Ready:
            // The first frame would wait for what is left of the shaders; a renderer that cannot
            // be had stops the run before it.
            return options_.headless || renderer_.Make(error);
        case Stage::Frames:
            break;
    }
    return true;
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
    int outcome = driver_->Outcome();
    std::string error;
    if (!audio_.Finish(error)) return Report(error);
    return shotOk ? outcome : 1;
}
