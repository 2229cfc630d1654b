#pragma once

#include <memory>

namespace engine {

// What the platform's main loop drives: it owns everything a run needs and releases it in its
// destructor, so nothing a frame reaches lives on a stack.
class Session {
public:
    virtual ~Session() = default;
    // One frame; false once the session is over.
    virtual bool Tick() = 0;
    // Whether the session waits for something outside it, so the next Tick need not come at once.
    virtual bool waiting() const { return false; }
    // Once, after the last Tick: completes whatever must outlast the run (files) and returns the
    // process's exit code. A desktop process ends right after it without destroying the session,
    // except in sanitizer builds, whose leak check wants everything given back.
    virtual int Finish() = 0;
};

// Ticks the session until it is over, then finishes it, and returns the exit code.
// In a browser the page's animation frames call Tick instead: this call hands the session to
// the page and never returns (its stack is reused by the frames), and the files written during
// a frame are copied to the browser's storage after it.
int RunSession(std::unique_ptr<Session> session);

}  // namespace engine
