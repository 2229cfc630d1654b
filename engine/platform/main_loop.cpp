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

namespace {

// A main loop at this rate asks for a timeout of no time after main(): the start's first step
// comes at once rather than at the next animation frame.
constexpr int kStartRate = 1000;

// Until the first frame is up the start's steps follow one another at once, as a message to the
// page, which a browser neither holds for the display nor slows down as it does nested timeouts.
// The frames after it come with the display. A page holding the game, a tab out of sight or a
// lost context wait for animation frames (which a hidden tab does not get), so that the loop
// does not spin meanwhile.
// A start that waits for something outside it asks again after a timeout of no time, which the
// browser spaces out, so that it does not spin either.
// Asked each time, as SDL sets the pace too when the window's swap interval is set.
void Pace(bool waiting) {
    const bool hurry = !browser::FrameShown() && !browser::PageHidden() &&
                       !browser::PageHoldsGame() && !browser::GraphicsContextLost();
    const int wanted = !hurry    ? EM_TIMING_RAF
                       : waiting ? EM_TIMING_SETTIMEOUT
                                 : EM_TIMING_SETIMMEDIATE;
    int mode = 0, value = 0;
    emscripten_get_main_loop_timing(&mode, &value);
    if (mode != wanted) emscripten_set_main_loop_timing(wanted, hurry ? 0 : 1);
}

void RunTick(void* arg) {
    auto* running = static_cast<Session*>(arg);
    const bool frameUp = browser::FrameShown();
    bool more = running->Tick();
    browser::StoreChangedFiles();
    // From the frame after the first on, one piece of what the start left for later a frame, and
    // then a clip a frame is decoded.
    if (frameUp && !browser::RunLaterWork()) AudioClip::DecodeWaiting();
    if (more) {
        Pace(running->waiting());
        return;
    }
    emscripten_cancel_main_loop();
    running->Finish();
    delete running;
    browser::StoreChangedFiles();
}

}  // namespace

int RunSession(std::unique_ptr<Session> session) {
    // No threads here: saves are written after the frame that asked for them.
    FileWriter::SetThreaded(false);
    emscripten_set_main_loop_arg(&RunTick, session.release(), kStartRate, true);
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
