// The floor of a cold start: a program that opens the game's off-screen GL ES 3.0 context, clears
// one frame, shows it and exits. The cold-start benchmark runs it beside the game.
#include <cstdio>
#include <string>

#include "engine/platform/backend.hpp"
#include "engine/platform/gl/gl.hpp"

int main() {
    std::unique_ptr<engine::Backend> backend =
        engine::MakeSdlBackend(engine::BackendMode::Headless);
    std::string error;
    if (!backend->Open({}, error)) {
        std::fprintf(stderr, "bare GL context: %s\n", error.c_str());
        return 1;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    backend->Present();
    return 0;
}
