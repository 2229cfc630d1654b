/*
 * Runs the game executable through the shell with its output sent to files and reads back exit
 * code, peak memory and texts; two more helpers load a screenshot and count the dark pixels in
 * part of it.
 */
#include "tests/support/game_process.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/io/files.hpp"

namespace testing_support {

GameRun RunGameProcess(const std::string& folder, const std::string& args, const std::string& env) {
    std::string out = folder + "/stdout.txt", err = folder + "/stderr.txt";
    // args and env go in unquoted, so the shell splits them into words; the paths stand in single
    // quotes and must not contain one.
    std::string command = env + " '" + std::string(CC_GAME_EXE) + "' " + args + " >'" + out +
                          "' 2>'" + err + "' </dev/null";
    GameRun run;
    // The usage waited for counts the shell's own waited-for children: the game.
    pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (child > 0 && ::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // -1 covers a failed fork as well as a child ended by a signal.
    run.exitCode = child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMemoryKb = usage.ru_maxrss;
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

// Rows from top and columns from left are included, bottom and right are not, so adjoining areas
// count no pixel twice.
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
