/*
 * Feeds a run from an autoplay or an input script and turns the outcome into an exit code. Before
 * applies the input and collects the names of the screenshots it asks for; After writes them once
 * the frame is done. Inputs are read first, as the driver copies the script out of them.
 */
#include "app/game_driver.hpp"

#include <string>

#include "app/console_text.hpp"
#include "engine/device/screen.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/image.hpp"

namespace {

// An autoplay that has not finished after this much game time per level is stuck.
constexpr float kAutoplaySecondsPerLevel = 180;

}  // namespace

std::optional<GameInputs> ReadGameInputs(const LaunchOptions& options, std::string& error) {
    GameInputs inputs;
    std::string levelsPath = options.levelsFile.empty() ? std::string(CC_CONTENT_DIR "/levels.json")
                                                        : options.levelsFile;
    auto levels = LoadLevels(levelsPath, error);
    if (!levels) return std::nullopt;
    inputs.levels = std::move(*levels);
    if (!options.inputScript.empty()) {
        auto text = engine::Files::ReadText(options.inputScript, &error, engine::kInputFileLimit);
        if (!text) return std::nullopt;
        std::string reason;
        auto script = engine::ParseInputScript(*text, reason);
        if (!script) {
            // The path goes in front of the parser's reason, so the message tells which file is at
            // fault.
            error = options.inputScript + ": " + reason;
            return std::nullopt;
        }
        inputs.script = std::move(*script);
    }
    return inputs;
}

bool WriteScreenshot(const std::string& path) {
    std::optional<engine::Image> frame = engine::Graphics::CaptureFrame();
    std::string error;
    // When no frame was captured, error stays empty and the message ends after the path.
    if (!frame || !engine::WritePng(*frame, path, false, &error)) {
        WriteFault("cannot write the screenshot " + path + (error.empty() ? "" : ": " + error));
        return false;
    }
    engine::Log::Info("Screenshot written to " + path);
    return true;
}

GameDriver::GameDriver(const LaunchOptions& options, const GameInputs& inputs) {
    if (options.autoplay) {
        autoplay_.emplace(
            Autoplay::Options{options.levels.value_or(1), options.screenshotDir, options.daily});
        // Three levels get 3 * 180 = 540 seconds; without --levels one level is played and gets
        // 180.
        limit_ = kAutoplaySecondsPerLevel * static_cast<float>(options.levels.value_or(1));
    }
    if (inputs.script) script_.emplace(*inputs.script);
}

bool GameDriver::Before(float time) {
    auto shoot = [this](const std::string& file) { pendingShots_.push_back(file); };
    if (autoplay_) {
        // Running over the limit leaves the autoplay unfinished, which Outcome turns into exit
        // code 1.
        if (autoplay_->finished() || time > limit_) return false;
        autoplay_->Update(time, engine::Screen::width(), engine::Screen::height(), shoot);
    }
    if (script_) {
        if (script_->finished(time) && pendingShots_.empty()) return false;
        script_->Apply(time, engine::Screen::height(), shoot);
    }
    return true;
}

void GameDriver::After() {
    // WriteScreenshot stands left of &&, so later files are still written after one has failed,
    // while shotsOk_ stays false from then on.
    for (const std::string& file : pendingShots_)
        shotsOk_ = WriteScreenshot(file) && shotsOk_;
    pendingShots_.clear();
}

int GameDriver::Outcome() const {
    if (!shotsOk_) return 1;
    if (autoplay_ && !autoplay_->finished()) {
        WriteFault("the autoplay completed " + std::to_string(autoplay_->levelsCompleted()) +
                   " level(s) and did not finish");
        return 1;
    }
    return 0;
}
