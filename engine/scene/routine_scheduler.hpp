#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class SceneComponent;

// Resumes routines whose waits have ended. Owned by the frame loop; process-wide.
class RoutineScheduler {
public:
    // Runs `routine` on from where it is (the start, or the wait it is in). A finished routine,
    // or one that is running right now, is left alone.
    static void Start(SceneComponent& owner, const TimedRoutine& routine);
    static void Stop(const TimedRoutine& routine);

    static void ResumeTimed();
    static void ResumeFixed();
    static std::size_t PendingCount();
    static void Reset();

private:
    struct Entry {
        std::shared_ptr<detail::RoutineState> state;
        Ref<SceneComponent> owner;
        std::uint64_t generation;
        std::uint64_t ownerEpoch;
        WaitKind kind;
        double due;
        std::uint64_t frame;
        std::uint64_t fixedStep;
    };
    static void Resume(SceneComponent& owner, const std::shared_ptr<detail::RoutineState>& state);
    static bool Stale(const Entry& e);
    static void ResumeWhere(bool fixed);

    // Two lists swapped on every pass, so a steady state allocates nothing.
    static inline std::vector<Entry> live_;
    static inline std::vector<Entry> scratch_;
};

}  // namespace engine
