#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The threads that decode clips. Nobody waits for a decoding but its first use; the process's
// exit tells those still going to stop (each looks at `stopping` between pieces of its work) and
// joins them, so no thread outlives the exit's teardown. Not for a browser build, which has no
// threads to spare.
class DecodeThreads {
public:
    // Runs `work` on a thread of its own.
    static void Start(std::function<void()> work);
    // True once the process is ending: a decoding still going may give up.
    static bool stopping();

private:
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    DecodeThreads() = default;
    ~DecodeThreads();
    static DecodeThreads& Instance();
    // Joins the threads that have finished. Called with the lock held.
    void JoinFinished();

    std::mutex mutex_;
    std::vector<Running> running_;
    static inline std::atomic<bool> stopping_{false};
};

}  // namespace engine
