/*
 * Checks single steps of three camera states that turn a rig, against values worked out by hand. A
 * test creates the state, sets the length of the frame with Frame and then calls Update with a
 * time step of its own. The two times are kept apart on purpose: the rotator states ease with the
 * step they are given but spin with the frame time, and SmoothCameraRotate uses the frame time
 * throughout. Giving them different values shows which one a rate depends on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/camera/follow_rotator_camera.hpp"
#include "game/camera/rotator_camera.hpp"
#include "game/camera/smooth_camera_rotate.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/game/camera_rig.hpp"

using camera_expect::Near;
using camera_expect::SameAngle;
using camera_rig::CameraStates;
using engine::Quat;
using engine::Ref;
using engine::SceneNode;
using engine::Vec3;

namespace {

TEST_F(CameraStates, RotatorCameraEasesThePitchSpinsTheHeadingAndNeverMovesTheRig) {
    RotatorCamera& state = engine::Assets::Create<RotatorCamera>("Rotator");
    // A speed of 0 holds the heading still, so the easing of the pitch can be checked alone.
    state.rotateSpeed = 0;
    state.rotateOffset = {30, 0, 0};
    rig->SetPosition({3, 4, 5});
    pivot->localPosition = {1, 1, 1};
    Frame(0.1f);
    Update(state, 0.05f);  // angleLerpSpeed 10 × 0.05 s: half of the way
    EXPECT_TRUE(Near(rig->localEulerAngles(), {15, 0, 0}));
    EXPECT_FLOAT_EQ(state.xValue, 15);
    EXPECT_TRUE(Near(state.offsetLerping, {15, 0, 0}));
    player->SetPosition({50, 0, 0});
    // Half of the remaining 15 degrees is added, giving 22.5; the player's jump to x = 50 must
    // have no effect.
    Update(state, 0.05f);
    EXPECT_TRUE(Near(rig->localEulerAngles(), {22.5f, 0, 0}));
    Update(state, 0.1f);  // a fraction of 1 lands on the pitch
    EXPECT_TRUE(Near(rig->localEulerAngles(), {30, 0, 0}));
    EXPECT_TRUE(Near(rig->position(), {3, 4, 5}));
    EXPECT_TRUE(Near(pivot->localPosition, {1, 1, 1}));

    // The heading grows by rotateSpeed × frame time, plus rotateOffset.y on every step.
    state.rotateSpeed = 10;
    state.rotateOffset = {30, 5, 0};
    Update(state, 0.1f);
    Update(state, 0.1f);
    // Each step adds 10 × 0.1 + 5 = 6 degrees, so two steps make 12 and the one below makes 18.
    EXPECT_TRUE(SameAngle(rig->localEulerAngles().y, 12));
    EXPECT_TRUE(SameAngle(rig->localEulerAngles().x, 30));

    // Neither the target nor the pivot is needed.
    state.UpdateCamera(nullptr, *rig, nullptr, 0.1f);
    EXPECT_TRUE(SameAngle(rig->localEulerAngles().y, 18));
}

TEST_F(CameraStates, ANegativeOrbitPitchSettlesLookingUpTheRightWayUp) {
    RotatorCamera& state = engine::Assets::Create<RotatorCamera>("Rotator");
    state.rotateSpeed = 25;
    state.angleLerpSpeed = 2;
    // The pitch must ease towards -10 as a small tilt upwards; taken as 350 it would carry the rig
    // over the top.
    state.rotateOffset = {-10, 0, 0};
    struct Case {
        const char* name;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"level", [&] { rig->localRotation = Quat::Identity(); }},
        {"tilted down by a look rotation",
         [&] {
             rig->LookAt({0, -1, 6});
         }},
        {"tilted up by a look rotation",
         [&] {
             rig->LookAt({0, 1, 6});
         }},
        {"pitch given as 300",
         [&] {
             // 300 is the same pitch as -60, so the short way to -10 is 50 degrees.
             rig->SetLocalEulerAngles({300, 20, 0});
         }},
    };
    Frame(1.0f / 60.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        // Ten seconds of frames, each covering 2/60 of what is left, bring even the 50-degree
        // start far inside the tolerance of 0.001.
        for (int i = 0; i < 600; ++i) {
            Update(state, 1.0f / 60.0f);
            // Without roll this is the cosine of the pitch. The steepest start, 60 degrees, gives
            // 0.5, so 0.3 leaves some room while still catching a rig that tips over.
            ASSERT_GT(rig->up().y, 0.3f) << "upside down after " << i << " steps";
        }
        EXPECT_NEAR(rig->forward().y, std::sin(10 * engine::kDegToRad), 1e-3);
        // The angle has to be reported as -10 itself; 350 would be the same direction but fail
        // here.
        EXPECT_NEAR(rig->localEulerAngles().x, -10, 1e-3);
        EXPECT_NEAR(rig->localEulerAngles().z, 0, 1e-3);
    }
}

TEST_F(CameraStates, FollowRotatorCameraFollowsWhileItOrbits) {
    FollowRotatorCamera& state = engine::Assets::Create<FollowRotatorCamera>("Follow Rotator");
    state.rotateSpeed = 20;
    state.rotateOffset = {40, 0, 0};
    state.SetPosOffset({0, 3, -6});
    player->SetPosition({8, 0, 0});
    Frame(0.1f);
    Update(state, 0.125f);  // followSpeed 4: half of the way; pitch fraction 1
    // 4 × 0.125 gives a fraction of 0.5, so the rig covers 4 of the 8 units and the pivot gets
    // half of its offset.
    EXPECT_TRUE(Near(rig->position(), {4, 0, 0}));
    EXPECT_TRUE(Near(pivot->localPosition, {0, 1.5f, -3}));
    // The heading is 20 × 0.1 = 2 degrees from the frame time; the step of 0.125 would have given
    // 2.5. The pitch fraction, 10 × 0.125, is capped at 1 and lands on 40.
    EXPECT_TRUE(Near(rig->localEulerAngles(), {40, 2, 0}));
}

class SmoothRotate : public CameraStates {
protected:
    void SetUp() override {
        // The base has to run first, since it provides the player and the rig placed below.
        CameraStates::SetUp();
        state = &engine::Assets::Create<SmoothCameraRotate>("Smooth Camera Rotate");
        player->SetPosition({2, 1, 3});
        player->SetRotation(Quat::Euler(0, 350, 0));
        rig->SetPosition({0, 9, 0});
        // The headings 10 and 350 are 20 degrees apart through zero and 340 the other way, so a
        // turn in the wrong direction shows clearly.
        rig->SetRotation(Quat::Euler(0, 10, 0));
    }
    SmoothCameraRotate* state = nullptr;
};

TEST_F(SmoothRotate, TurnsTheShorterWayThroughZero) {
    state->rotationDamping = 5;
    Frame(0.1f);
    // The step passed in is 0, so the turn comes from the frame time alone: 5 × 0.1 is half of the
    // way, and 10 - 10 = 0.
    Update(*state, 0);  // half of r = -20
    EXPECT_TRUE(SameAngle(rig->eulerAngles().y, 0));
}

TEST_F(SmoothRotate, StandsDistanceBehindAndHeightAboveOnceCaughtUp) {
    // A damping of 10 over a 0.1 s frame gives a fraction of 1, so one update catches up
    // completely.
    state->rotationDamping = 10;
    state->heightDamping = 10;
    Frame(0.1f);
    Update(*state, 0);
    // Ten units back along the player's heading, not the rig's; the height is the player's 1 plus
    // 5.
    Vec3 behind = Vec3{2, 1, 3} - Quat::Euler(0, 350, 0) * Vec3::Forward() * 10;
    EXPECT_TRUE(Near(rig->position(), {behind.x, 1 + 5, behind.z}));
    EXPECT_TRUE(SameAngle(rig->eulerAngles().y, 350));
    EXPECT_TRUE(Near(rig->forward(), (Vec3{2, 1, 3} - rig->position()).Normalized()));
}

TEST_F(SmoothRotate, UsesTheFrameTimeForBothRates) {
    Frame(0.1f);
    // The step of 5 s is there to be ignored; used as a rate it would finish both movements at
    // once.
    Update(*state, 5);  // heightDamping 2 × 0.1 s: a fifth of the way from 9 to 6
    EXPECT_NEAR(rig->position().y, 9 + (6 - 9) * 0.2f, 1e-4);
    EXPECT_TRUE(SameAngle(rig->eulerAngles().y, 10 - 20 * 0.3f));
}

TEST_F(SmoothRotate, DoesNothingWithoutATarget) {
    Frame(0.1f);
    state->UpdateCamera(nullptr, *rig, Ref<SceneNode>(pivot), 0.1f);
    engine::Destroy(*player);
    // The reference is taken after Destroy but before the frame that carries it out, so it starts
    // on a live node and has to turn empty by itself.
    Ref<SceneNode> gone(player);
    Frame(0.1f);
    ASSERT_TRUE(gone.empty());
    state->UpdateCamera(gone, *rig, Ref<SceneNode>(pivot), 0.1f);
    // The rig still stands as SetUp left it, after both the null target and the destroyed one.
    EXPECT_TRUE(Near(rig->position(), {0, 9, 0}));
    EXPECT_TRUE(SameAngle(rig->eulerAngles().y, 10));
}

}  // namespace
