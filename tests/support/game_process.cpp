#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/io/files.hpp"

namespace testing_support {

GameRun RunGameProcess(const std::string& folder, const std::string& args, const std::string& env) {
    std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";
    std::string command = env + " '" + std::string(CC_GAME_EXE) + "' " + args + " >'" + out +
                          "' 2>'" + err + "' </dev/null";
    int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = engine::Files::ReadText(out).value_or("");
    run.err = engine::Files::ReadText(err).value_or("");
    return run;
}

engine::Image ReadShot(const std::string& path) {
    std::string error;
    auto image = engine::ReadPng(path, &error);
    EXPECT_TRUE(image) << error;
    return image ? *image : engine::Image();
}

int InkIn(const engine::Image& image, int top, int bottom, int left, int right) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            engine::Pixel p = image.At(x, y);
            if (p.r < 90 && p.g < 90 && p.b < 110) ++ink;
        }
    return ink;
}

}  // namespace testing_support
