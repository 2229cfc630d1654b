#pragma once

#include <functional>

namespace engine {

// Start-up work that can wait until frames are on screen (decoding the sound clips). Where the
// platform shows a first frame before everything is ready (a browser, which must answer its
// player quickly), jobs wait and one runs after each frame shown; elsewhere a job runs at once.
class DeferredWork {
public:
    static void Post(std::function<void()> job);
    static void SetDeferring(bool deferring);
    // Runs the oldest waiting job, if any; false when none waited.
    static bool RunOne();
    // Nothing waits and jobs run at once.
    static void Reset();
};

}  // namespace engine
