#include "engine/platform/main_loop.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/platform/browser/browser_files.hpp"
#include "engine/platform/browser/browser_page.hpp"
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

int RunSession(std::unique_ptr<Session> session) {
    // No threads here: saves are written after the frame that asked for them.
    FileWriter::SetThreaded(false);
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* running = static_cast<Session*>(arg);
            bool more = running->Tick();
            browser::StoreChangedFiles();
            // Once a frame is up, a clip a frame is decoded: the start draws before any is.
            if (browser::FrameShown()) AudioClip::DecodeWaiting();
            if (more) return;
            emscripten_cancel_main_loop();
            running->Finish();
            delete running;
            browser::StoreChangedFiles();
        },
        session.release(), 0, true);
    return 0;
}

#else

int RunSession(std::unique_ptr<Session> session) {
    while (session->Tick()) {
    }
    const int code = session->Finish();
#if defined(__SANITIZE_ADDRESS__)
    // The leak check wants everything given back.
    session.reset();
#else
    // What the session still holds (the scene, the GL context, the window) goes with the process;
    // taking it apart first only delays the exit.
    static_cast<void>(session.release());
#endif
    return code;
}

#endif

}  // namespace engine
