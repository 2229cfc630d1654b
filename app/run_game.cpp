#include "app/run_game.hpp"

#include <iostream>
#include <string>

#include "app/game_driver.hpp"
#include "app/game_session.hpp"
#include "engine/io/files.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

int Fail(const std::string& message) {
    std::cerr << "castle-climb: " << message << "\n";
    return 1;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
    std::string error;
    std::optional<GameInputs> inputs = ReadGameInputs(options, error);
    if (!inputs) return Fail(error);
    if (!engine::UiSystem::LoadFont())
        return Fail("cannot load the UI font " + std::string(engine::UiSystem::kDefaultFontFile) +
                    " (Debian package fonts-dejavu-core)");
    if (!options.screenshotDir.empty() &&
        !engine::Files::CreateFolder(options.screenshotDir, &error))
        return Fail(error);

    std::unique_ptr<GameSession> session = GameSession::Open(options, std::move(*inputs), error);
    if (!session) return Fail(error);
    return engine::RunSession(std::move(session));
}
