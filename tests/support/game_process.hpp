#pragma once

#include <string>

#include "engine/render/image.hpp"

namespace testing_support {

struct GameRun {
    int exitCode = -1;
    std::string out, err;
    long peakMemoryKb = 0;  // the most resident memory the game held
};

// Runs the built game with `args` (and `env` in front), its output kept in `folder`.
GameRun RunGameProcess(const std::string& folder, const std::string& args,
                       const std::string& env = "");

// A picture the game wrote; a failed read fails the calling test.
engine::Image ReadShot(const std::string& path);

// Dark text pixels in the rectangle of rows [top, bottom) and columns [left, right).
int InkIn(const engine::Image& image, int top, int bottom, int left, int right);

}  // namespace testing_support
