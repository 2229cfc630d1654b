/*
 * Connects the game to the web page that hosts it, through a few variables private to these
 * functions. The browser's WebGL events set a flag and a count that the game polls, and the page
 * calls in when the player acts. Other queries run a line of script in the page. Postponed work
 * waits in a queue that is emptied one piece per call, oldest first.
 */
#include "engine/platform/browser/browser_page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <deque>
#include <utility>

#include "engine/io/log.hpp"

namespace engine::browser {

namespace {

constexpr const char* kCanvas = "#canvas";
bool lost = false;
std::uint64_t restorations = 0;
std::function<void()> onAct;
bool frameShown = false;
std::deque<std::function<void()>> laterWork;

// Returning true prevents the loss's default, without which the context never comes back.
EM_BOOL OnLost(int, const void*, void*) {
    lost = true;
    Log::Warning("Graphics: the WebGL context was lost; waiting for the browser to restore it");
    return EM_TRUE;
}

EM_BOOL OnRestored(int, const void*, void*) {
    lost = false;
    ++restorations;
    Log::Info("Graphics: the WebGL context was restored");
    return EM_TRUE;
}

}  // namespace

// Called by the page from inside the player's gesture, where a page may start sound.
extern "C" EMSCRIPTEN_KEEPALIVE void cc_player_acted() {
    // Emptying `onAct` before the call makes each callback run once, and lets it register another
    // without that one being wiped afterwards.
    if (auto then = std::exchange(onAct, {})) then();
}

void WhenPlayerActs(std::function<void()> then) {
    onAct = std::move(then);
    // An empty `then` only drops the call that was waiting.
    if (onAct && EM_ASM_INT({ return Module.playerActed ? 1 : 0; }) != 0) cc_player_acted();
}

void WatchGraphicsContext() {
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, OnLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, OnRestored);
}

bool GraphicsContextLost() {
    return lost;
}

std::uint64_t GraphicsContextRestorations() {
    return restorations;
}

void ReportFrameShown() {
    // The exchange gives back the old value, so the page is told on the first call only.
    if (std::exchange(frameShown, true)) return;
    EM_ASM({
        if (Module.firstFrameShown) Module.firstFrameShown();
    });
}

bool FrameShown() {
    return frameShown;
}

bool PageHoldsGame() {
    return EM_ASM_INT({ return Module.holdsGame && Module.holdsGame() ? 1 : 0; }) != 0;
}

bool PageHidden() {
    return EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0;
}

void AfterFirstFrame(std::function<void()> work) {
    laterWork.push_back(std::move(work));
}

bool RunLaterWork() {
    if (laterWork.empty()) return false;
    // The work leaves the queue before it runs, so it can queue more work itself and cannot be
    // started twice.
    std::function<void()> work = std::move(laterWork.front());
    laterWork.pop_front();
    work();
    return true;
}

}  // namespace engine::browser
