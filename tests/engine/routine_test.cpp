#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/routine_scheduler.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Logs the moments of a routine with the game time at which they happen.
class Waiter : public SceneComponent {
public:
    std::vector<std::string> steps;
    TimedRoutine routine;

    TimedRoutine TwoWaits(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("after first");
        co_await WaitForSeconds{seconds};
        steps.push_back("after second");
    }
    TimedRoutine FixedSteps(int count) {
        for (int i = 0; i < count; ++i) {
            co_await WaitForFixedStep{};
            steps.push_back("fixed " + std::to_string(Time::fixedStepCount()));
        }
    }
    TimedRoutine Failing() {
        co_await WaitForSeconds{0};
        throw IndexError("routine failed");
    }
    TimedRoutine FailingAtOnce() {
        steps.push_back("begin");
        throw IndexError("failed before waiting");
        co_return;
    }
};

// Starts a routine that fails before its first wait from its start moment, then notes that the
// start went on.
class EagerStarter : public SceneComponent {
public:
    Waiter* waiter = nullptr;
    TimedRoutine routine;
    bool wentOn = false;
    void OnStart() override {
        routine = waiter->FailingAtOnce();
        StartRoutine(routine);
        wentOn = true;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Waiter& AddWaiter() {
        world.Load("s", [this](Scene& s) { waiter = s.CreateNode("w").AddComponent<Waiter>(); });
        return *waiter;
    }
    TestWorld world{0.1f};
    Ref<Waiter> waiter;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesWhenTheWaitRunsOut) {
    Waiter& w = AddWaiter();
    w.StartRoutine(w.TwoWaits(0.25f));
    EXPECT_EQ(w.steps, std::vector<std::string>{"begin"});
    world.Step(2);  // 0.2 s
    EXPECT_EQ(w.steps.size(), 1u);
    world.Step(1);  // 0.3 s
    EXPECT_EQ(w.steps.back(), "after first");
    world.Step(3);
    EXPECT_EQ(w.steps.back(), "after second");
    EXPECT_EQ(RoutineScheduler::PendingCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondWaitEndsInTheNextFrame) {
    Waiter& w = AddWaiter();
    w.StartRoutine(w.TwoWaits(0));
    EXPECT_EQ(w.steps.size(), 1u);
    world.Step();
    EXPECT_EQ(w.steps.size(), 2u);
    world.Step();
    EXPECT_EQ(w.steps.size(), 3u);
}

TEST_F(RoutineTest, RestartWhileWaitingRunsOnAtOnceAndTheOldWaitDoesNothing) {
    Waiter& w = AddWaiter();
    w.routine = w.TwoWaits(0.25f);
    w.StartRoutine(w.routine);
    world.Step(1);
    w.StartRoutine(w.routine);  // skips the rest of the first wait
    EXPECT_EQ(w.steps.back(), "after first");
    world.Step(2);  // the first wait would have ended here; the second has not
    EXPECT_EQ(w.steps.size(), 2u);
    world.Step(1);
    EXPECT_EQ(w.steps.back(), "after second");
    w.StartRoutine(w.routine);  // finished: nothing happens
    EXPECT_EQ(w.steps.size(), 3u);
}

TEST_F(RoutineTest, StopEndsTheWaitAndAStartRunsOnFromThere) {
    Waiter& w = AddWaiter();
    w.routine = w.TwoWaits(0.15f);
    w.StopRoutine(w.routine);  // not started yet: nothing to stop, nothing breaks
    w.StartRoutine(w.routine);
    w.StopRoutine(w.routine);
    EXPECT_FALSE(w.routine.waiting());
    EXPECT_EQ(RoutineScheduler::PendingCount(), 0u);
    world.Step(4);
    EXPECT_EQ(w.steps, std::vector<std::string>{"begin"});
    w.StartRoutine(w.routine);  // the position is kept: on from the first wait
    EXPECT_EQ(w.steps.back(), "after first");
    world.Step(2);
    EXPECT_EQ(w.steps.back(), "after second");
    w.StopRoutine(w.routine);  // finished: still finished
    EXPECT_TRUE(w.routine.done());
}

// The part of a routine before its first wait runs inside StartRoutine, as part of the caller's
// operation: an error there ends the caller's operation too, and the routine is over.
TEST_F(RoutineTest, AnErrorBeforeTheFirstWaitEndsTheCallersOperation) {
    EagerStarter* starter = nullptr;
    world.Load("s", [&](Scene& s) {
        SceneNode& n = s.CreateNode("eager");
        waiter = n.AddComponent<Waiter>();
        starter = &n.AddComponent<EagerStarter>();
        starter->waiter = waiter.get();
    });
    world.Step();
    EXPECT_EQ(waiter->steps, std::vector<std::string>{"begin"});
    EXPECT_FALSE(starter->wentOn);
    EXPECT_TRUE(
        world.Logged("EagerStarter on 'eager' in OnStart: failed before waiting", LogLevel::Error));
    EXPECT_TRUE(starter->routine.done());
    starter->StartRoutine(starter->routine);  // over: nothing runs, nothing is thrown
    EXPECT_EQ(waiter->steps.size(), 1u);
    EXPECT_EQ(RoutineScheduler::PendingCount(), 0u);
}

TEST_F(RoutineTest, FixedStepWaitsFollowFixedSteps) {
    Waiter& w = AddWaiter();
    w.StartRoutine(w.FixedSteps(5));
    world.Step(1);  // 0.1 s = five fixed steps of 0.02
    EXPECT_EQ(w.steps,
              (std::vector<std::string>{"fixed 1", "fixed 2", "fixed 3", "fixed 4", "fixed 5"}));
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerAndStopOnAnInactiveNode) {
    Waiter& w = AddWaiter();
    w.StartRoutine(w.TwoWaits(0.1f));
    w.node().SetActive(false);
    w.node().SetActive(true);
    world.Step(3);
    EXPECT_EQ(w.steps.size(), 1u);

    w.StartRoutine(w.TwoWaits(0.1f));
    Destroy(w.node());
    world.Step(3);
    EXPECT_FALSE(waiter);
    EXPECT_EQ(RoutineScheduler::PendingCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsRoutines) {
    Waiter& w = AddWaiter();
    w.StartRoutine(w.TwoWaits(0));
    Time::SetTimeScale(0);
    world.Step(5);
    EXPECT_EQ(w.steps.size(), 1u);
    Time::SetTimeScale(1);
    world.Step(1);
    EXPECT_EQ(w.steps.size(), 2u);
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsIt) {
    Waiter& w = AddWaiter();
    w.StartRoutine(w.Failing());
    world.Step(2);
    EXPECT_TRUE(world.Logged("routine: routine failed", LogLevel::Error));
    EXPECT_EQ(RoutineScheduler::PendingCount(), 0u);
}

}  // namespace
