#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.hpp"
#include "content/game_scene.hpp"
#include "engine/input/input_script.hpp"
#include "game/tools/autoplay.hpp"

// Everything read from files before the window opens, so bad input stops the run at once.
struct GameInputs {
    LevelsFile levels;
    std::optional<engine::InputScript> script;
};

// Reads the levels file and the input script the options name; nothing, with `error`, on a fault.
std::optional<GameInputs> ReadGameInputs(const LaunchOptions& options, std::string& error);

// Renders the last frame off-screen and writes it as PNG; a failure is reported on stderr.
bool WriteScreenshot(const std::string& path);

// The player a run feeds its input from, if any, and the screenshots it asks for.
class GameDriver {
public:
    GameDriver(const LaunchOptions& options, const GameInputs& inputs);

    // Before each frame; false ends the run.
    bool Before(float time);
    // After each frame.
    void After();
    // The exit code the run's own input leads to.
    int Outcome() const;

private:
    std::optional<Autoplay> autoplay_;
    std::optional<engine::InputScriptPlayer> script_;
    float limit_ = 0;
    std::vector<std::string> pendingShots_;
    bool shotsOk_ = true;
};
