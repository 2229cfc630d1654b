#pragma once

#include <optional>

namespace engine {

class Backend;

// Steps the frame loop with the backend's frame times until the backend asks to quit, Escape
// is pressed, or `maxFrames` frames have run. While the backend is suspended (focus lost,
// minimised) no frame is stepped, so no game time passes. Returns the frames stepped.
int RunFrames(Backend& backend, std::optional<int> maxFrames);

}  // namespace engine
