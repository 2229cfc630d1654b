/*
 * Gives each piece of work a new thread and keeps its handle beside a shared done flag, in a list
 * guarded by a mutex. Finished threads are joined when the next one starts, the rest when the
 * static instance is destroyed at exit.
 */
#include "engine/audio/decode_threads.hpp"

#include <algorithm>

namespace engine {

DecodeThreads& DecodeThreads::Instance() {
    static DecodeThreads threads;
    return threads;
}

DecodeThreads::~DecodeThreads() {
    // Raised before the joins, so that work polling it can give up early instead of being waited
    // for in full.
    stopping_ = true;
    std::lock_guard lock(mutex_);
    for (Running& r : running_)
        r.thread.join();
}

void DecodeThreads::Start(std::function<void()> work) {
    DecodeThreads& threads = Instance();
    // Shared between thread and list entry, as entries move when the vector grows or is
    // partitioned.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(threads.mutex_);
    threads.JoinFinished();
    threads.running_.push_back({std::thread([work = std::move(work), done] {
                                    work();
                                    *done = true;
                                }),
                                done});
}

bool DecodeThreads::stopping() {
    return stopping_;
}

void DecodeThreads::JoinFinished() {
    auto finished =
        std::partition(running_.begin(), running_.end(), [](const Running& r) { return !*r.done; });
    // These have set their flag as their last step, so joining them hardly blocks.
    for (auto it = finished; it != running_.end(); ++it)
        it->thread.join();
    running_.erase(finished, running_.end());
}

}  // namespace engine
