#include "app/run_game.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "game/tools/autoplay.hpp"
#include "content/game_scene.hpp"
#include "engine/device/screen.hpp"
#include "engine/input/input_script.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/platform/backend.hpp"
#include "engine/platform/data_folder_setup.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/platform/run_frames.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

// An autoplay that has not finished after this much game time per level is stuck.
constexpr float kAutoplaySecondsPerLevel = 180;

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

// Everything read from files before the window opens, so bad input stops the run at once.
struct Inputs {
    LevelsFile levels;
    std::optional<engine::InputScript> script;
};

std::optional<Inputs> ReadInputs(const LaunchOptions& options, std::string& error) {
    Inputs inputs;
    std::string levelsPath = options.levelsFile.empty() ? std::string(CC_CONTENT_DIR "/levels.json")
                                                        : options.levelsFile;
    auto levels = LoadLevels(levelsPath, error);
    if (!levels) return std::nullopt;
    inputs.levels = std::move(*levels);
    if (!options.inputScript.empty()) {
        std::string reason;
        auto text = engine::Files::ReadText(options.inputScript, &reason);
        if (!text) {
            error = reason;
            return std::nullopt;
        }
        auto script = engine::ParseInputScript(*text, reason);
        if (!script) {
            error = options.inputScript + ": " + reason;
            return std::nullopt;
        }
        inputs.script = std::move(*script);
    }
    return inputs;
}

// The player a run feeds its input from, if any, and the screenshots it asks for.
class Driver {
public:
    Driver(const LaunchOptions& options, const Inputs& inputs) {
        if (options.autoplay) {
            autoplay_.emplace(Autoplay::Options{options.levels.value_or(1), options.screenshotDir});
            limit_ = kAutoplaySecondsPerLevel * static_cast<float>(options.levels.value_or(1));
        }
        if (inputs.script) script_.emplace(*inputs.script);
    }

    bool Before(float time) {
        auto shoot = [this](const std::string& file) { pendingShots_.push_back(file); };
        if (autoplay_) {
            if (autoplay_->finished() || time > limit_) return false;
            autoplay_->Update(time, engine::Screen::width(), engine::Screen::height(), shoot);
        }
        if (script_) {
            if (script_->finished(time) && pendingShots_.empty()) return false;
            script_->Apply(time, engine::Screen::height(), shoot);
        }
        return true;
    }

    void After() {
        for (const std::string& file : pendingShots_)
            shotsOk_ = WriteScreenshot(file) && shotsOk_;
        pendingShots_.clear();
    }

    // The exit code the run's own input leads to.
    int Outcome() const {
        if (!shotsOk_) return 1;
        if (autoplay_ && !autoplay_->finished()) {
            std::cerr << "castle-climb: the autoplay completed " << autoplay_->levelsCompleted()
                      << " level(s) and did not finish\n";
            return 1;
        }
        return 0;
    }

private:
    std::optional<Autoplay> autoplay_;
    std::optional<engine::InputScriptPlayer> script_;
    float limit_ = 0;
    std::vector<std::string> pendingShots_;
    bool shotsOk_ = true;
};

}  // namespace

int RunGame(const LaunchOptions& options) {
    std::string error;
    std::optional<Inputs> inputs = ReadInputs(options, error);
    if (!inputs) return Fail(error);
    if (!engine::UiSystem::LoadFont())
        return Fail("cannot load the UI font " + std::string(engine::UiSystem::kDefaultFontFile) +
                    " (Debian package fonts-dejavu-core)");
    if (!options.screenshotDir.empty() &&
        !engine::Files::CreateFolder(options.screenshotDir, &error))
        return Fail(error);

    auto backend = engine::MakeSdlBackend(options.headless ? engine::BackendMode::Headless
                                                           : engine::BackendMode::Windowed);
    if (!backend->Open({}, error)) return Fail(error);
    std::unique_ptr<engine::gl::GlRenderer> renderer = engine::gl::GlRenderer::Create(&error);
    if (!renderer) return Fail("cannot set up the renderer: " + error);

    ChooseDataFolder(options, *backend);
    engine::Graphics::SetDevice(renderer.get());
    engine::UiDrawList uiList;
    renderer->SetUiSource([&uiList] {
        engine::UiSystem::Build(uiList);
        return engine::gl::UiFrame{&uiList, engine::UiSystem::fontAtlas()};
    });
    engine::FrameLoop::SetRenderer(
        [&] { renderer->RenderFrame(engine::Screen::width(), engine::Screen::height()); });
    engine::FrameLoop::SetInputStage(&engine::UiSystem::Update);
    RegisterGameScene(inputs->levels);
    engine::SceneManager::LoadScene(kGameSceneName);

    Driver driver(options, *inputs);
    engine::RunFrames(*backend, options.frames,
                      {[&](float time) { return driver.Before(time); }, [&] { driver.After(); }});
    bool shotOk = options.screenshot.empty() || WriteScreenshot(options.screenshot);
    int outcome = driver.Outcome();

    // The scene goes while the GL context still exists, then the renderer, then the window.
    engine::FrameLoop::SetRenderer({});
    engine::FrameLoop::SetInputStage({});
    engine::SceneManager::UnloadAll();
    engine::Graphics::SetDevice(nullptr);
    renderer.reset();
    return shotOk ? outcome : 1;
}
