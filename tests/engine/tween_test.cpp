/*
 * Runs tweens on a scene node in a TestWorld that advances by fixed steps, then checks the node's
 * transform, the callbacks and the number of active tweens. The fixture loads a scene with one
 * node before each test. Time moves only through world.Step, so a tween's progress follows from
 * the step count and its duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load("s", [this](Scene& s) { node = s.CreateNode("n"); });
    }
    // One step is 0.05 s, so a 0.2 s tween ends after four steps and is half way after two.
    TestWorld world{0.05f};
    Ref<SceneNode> node;
};

TEST(EaseTest, EndValuesAndTheDefaultOutQuad) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    }
    // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenTest, MoveYReachesItsTargetAfterItsDurationAndCallsBackOnce) {
    node->SetPosition({1, 2, 3});
    int completions = 0;
    Tweens::MoveY(*node, 4, 0.2f).OnComplete([&] { ++completions; });
    world.Step(2);  // half way in time: ease-out puts it three quarters of the way
    // From 2 to 4 at three quarters of the way is 3.5. No ease is set here, so this also pins
    // out-quad as the default.
    EXPECT_NEAR(node->position().y, 2 + 2 * 0.75f, 1e-4);
    world.Step(2);
    EXPECT_FLOAT_EQ(node->position().y, 4);
    EXPECT_FLOAT_EQ(node->position().x, 1);
    // Steps past the end would expose a second callback or a tween that stays active.
    world.Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequencePlaysItsStepsOneAfterTheOther) {
    Tween seq = Tweens::Sequence();
    seq.Append(Tweens::MoveX(*node, -1, 0.2f)).Append(Tweens::MoveY(*node, -2, 0.4f));
    // Four steps use up the 0.2 s of the X move; y is still 0 because the second step has not
    // moved yet.
    world.Step(4);
    EXPECT_FLOAT_EQ(node->position().x, -1);
    EXPECT_FLOAT_EQ(node->position().y, 0);
    world.Step(8);
    EXPECT_FLOAT_EQ(node->position().y, -2);
    EXPECT_TRUE(seq.complete());
}

TEST_F(TweenTest, LocalRotationTakesTheShortestWay) {
    node->SetLocalEulerAngles({0, 10, 0});
    Tweens::LocalRotate(*node, {0, 350, 0}, 0.2f).SetEase(Ease::Linear);
    world.Step(2);  // half way: through 0, not through 180
    // From 10 to 350 the short way is 20 degrees down through 0. An angle just below 0 may read as
    // 359.99, so values from 180 up are shifted by -360 before the comparison with 0.
    float yaw = node->localEulerAngles().y;
    EXPECT_NEAR(yaw < 180 ? yaw : yaw - 360, 0, 0.1);
    world.Step(2);
    EXPECT_NEAR(node->localEulerAngles().y, 350, 1e-3);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsMovingInTheNextOne) {
    class Starter : public SceneComponent {
    public:
        void OnFrame() override {
            // The flag limits this to one tween; without it each frame would start another.
            if (!made) Tweens::MoveX(node(), 10, 1);
            made = true;
        }
        bool made = false;
    };
    node->AddComponent<Starter>();
    world.Step(1);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    world.Step(1);
    EXPECT_GT(node->position().x, 0);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    Ref<SceneNode> other = world.scene().CreateNode("other");
    Tweens::Scale(*node, 2, 0.2f);
    // Auto-kill is off so that the finished tween can still be restarted through this handle.
    Tween kept = Tweens::Scale(*other, 1.1f, 0.1f).SetUnscaled(true).SetAutoKill(false);
    Time::SetTimeScale(0);
    // Five steps are 0.25 s of unscaled time, enough for the 0.1 s tween, while the scaled one
    // gets no time at all.
    world.Step(5);
    EXPECT_FLOAT_EQ(node->localScale.x, 1);
    EXPECT_FLOAT_EQ(other->localScale.x, 1.1f);

    kept.Restart();  // back to where it started, then plays again
    EXPECT_FLOAT_EQ(other->localScale.x, 1);
    world.Step(3);
    EXPECT_FLOAT_EQ(other->localScale.x, 1.1f);
}

TEST_F(TweenTest, AKeptTweenCallsBackOnEveryCompletionWithTheCallbackItHasThen) {
    std::vector<std::string> calls;
    Tween kept = Tweens::MoveX(*node, 5, 0.1f).SetAutoKill(false);
    // The callback replaces itself while it is running. The first completion records "first", and
    // the two after the restarts record "second".
    kept.OnComplete([&] {
        calls.push_back("first");
        kept.OnComplete([&] { calls.push_back("second"); });
    });
    // Three steps are 0.15 s, which is past the 0.1 s duration.
    world.Step(3);
    kept.Restart();
    world.Step(3);
    kept.Restart();
    world.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));

    calls.clear();
    Tween again = Tweens::MoveY(*node, 5, 0.1f).SetAutoKill(false);
    again.OnComplete([&] { calls.push_back("same"); });
    world.Step(3);
    again.Restart();
    world.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"same", "same"}));

    calls.clear();
    Tween once = Tweens::Scale(*node, 2, 0.1f).SetAutoKill(false);
    once.OnComplete([&] {
        calls.push_back("once");
        // Clears the callback from inside itself, so the second completion records nothing.
        once.OnComplete(nullptr);
    });
    world.Step(3);
    once.Restart();
    world.Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"once"});
}

TEST_F(TweenTest, ACallbackWithAnOwnerRunsOnlyWhileTheOwnerLives) {
    Ref<SceneNode> owner;
    // Assigns node again, so that the tweened node and the owner belong to the same scene.
    world.Load("owners", [&](Scene& s) {
        node = s.CreateNode("n");
        owner = s.CreateNode("owner");
    });
    int completions = 0;
    Tweens::MoveX(*node, 5, 0.1f).OnComplete(*owner, [&] { ++completions; });
    world.Step(3);
    EXPECT_EQ(completions, 1);
    Tweens::MoveX(*node, 7, 0.1f).OnComplete(*owner, [&] { ++completions; });
    // Destroys only the callback's owner; the tween's target, node, stays alive.
    DestroyImmediate(*owner);
    world.Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(node->position().x, 7);  // the tween itself ran on
    for (const auto& line : world.log())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(TweenTest, TweenOfADestroyedNodeIsDroppedSilently) {
    int completions = 0;
    Tweens::MoveX(*node, 5, 0.1f).OnComplete([&] { ++completions; });
    // Here the tween's own target goes before the first step, so the tween ends without
    // completing.
    DestroyImmediate(*node);
    world.Step(5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    for (const auto& line : world.log())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
