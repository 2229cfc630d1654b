#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/console_text.hpp"
#include "app/launch_options.hpp"
#include "app/run_game.hpp"

int main(int argc, char** argv) {
    // Character rules (upper case) follow the player's locale; numbers keep the C format.
    std::setlocale(LC_CTYPE, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<LaunchOptions> options = ParseLaunchOptions(args, error);
    if (!options) {
        WriteFault(error);
        WriteText(stderr, "\n" + LaunchUsage());
        return 2;
    }
    if (options->help) {
        WriteText(stdout, LaunchUsage());
        return 0;
    }
    return RunGame(*options);
}
