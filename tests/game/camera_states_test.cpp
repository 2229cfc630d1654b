/*
 * Drives each kind of camera state against one small rig and checks where the rig, the pivot and
 * the field of view end up. Frame sets the frame time the states read, and Update passes the step
 * time separately, so a test can tell which clock a movement runs on. Most movements close a
 * fraction of the remaining gap, speed times time clamped to one, and the numbers are chosen so
 * that the fraction is easy to follow. The rig nodes are shared within a test, so loops over kinds
 * put them back before each update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/camera/follow_camera_pro.hpp"
#include "game/camera/follow_camera_pro_axis.hpp"
#include "game/camera/follow_camera_rotation.hpp"
#include "game/camera/follow_rotator_camera.hpp"
#include "game/camera/rotator_camera.hpp"
#include "game/camera/simple_follow.hpp"
#include "game/camera/smooth_camera_rotate.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/game/camera_rig.hpp"

using camera_expect::Near;
using camera_expect::SameAngle;
using camera_expect::SameRotation;
using camera_rig::CameraStates;
using engine::Quat;
using engine::Vec3;
using Mask = FollowCameraProAxis::AxisMask;

namespace {

struct Kind {
    std::string name;
    // Makes a new state asset on each call, so a kind listed in a table costs nothing until its
    // turn and shares no state with an earlier call.
    std::function<BaseCameraState&()> make;
};

template <class T>
Kind KindOf(const char* name, std::function<void(T&)> setUp = nullptr) {
    // The return type must be spelled out: a deduced one would be T by value, which cannot bind to
    // the base reference that Kind::make returns. An absent setUp becomes an empty function, hence
    // the test before calling it.
    return {name, [name, setUp]() -> BaseCameraState& {
                T& state = engine::Assets::Create<T>(name);
                if (setUp) setUp(state);
                return state;
            }};
}

// The seven kinds that end with the field-of-view step.
std::vector<Kind> FovKinds() {
    return {KindOf<FollowCamera>("Follow"),
            KindOf<FollowCameraPro>("Follow Pro"),
            KindOf<FollowCameraProAxis>("Follow Camera Pro Axis"),
            KindOf<FollowCameraRotation>("Follow Rotation"),
            KindOf<SimpleFollow>("Simple Follow"),
            KindOf<RotatorCamera>("Rotator"),
            KindOf<FollowRotatorCamera>("Follow Rotator")};
}

TEST_F(CameraStates, EveryKindButSmoothRotateStepsTheFieldOfViewByTheFrameTime) {
    for (const Kind& kind : FovKinds()) {
        BaseCameraState& state = kind.make();
        // The camera is shared by the kinds, so each one must start from 90 again.
        camera->fieldOfView = 90;
        Frame(0.25f);
        Update(state, 0);  // the step time does not drive the field of view
        // 90 - 30 × 0.25 = 82.5, although the step time passed was 0.
        EXPECT_FLOAT_EQ(camera->fieldOfView, 90 + (60 - 90) * 0.25f) << kind.name;
    }
    SmoothCameraRotate& rotate = engine::Assets::Create<SmoothCameraRotate>("Smooth");
    camera->fieldOfView = 90;
    Update(rotate, 0.25f);
    EXPECT_EQ(camera->fieldOfView, 90);
}

TEST_F(CameraStates, FieldOfViewSettlesOnItsGoalAndAClampedFractionTakesOneStep) {
    FollowCamera& state = engine::Assets::Create<FollowCamera>("Follow");
    // Each pass closes a tenth of the gap, so after 200 passes 30 × 0.9^200 is left, far below the
    // tolerance.
    for (int i = 0; i < 200; ++i) {
        Frame(0.1f);
        Update(state, 0.1f);
    }
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3);

    state.changeFOV = true;  // toward 90 at 0.25 per second
    Frame(0.25f);
    Update(state, 0.25f);
    // The rate and the frame time multiply to 0.25 × 0.25 = 0.0625, so the view widens from 60 to
    // 61.875.
    EXPECT_NEAR(camera->fieldOfView, 60 + 30 * 0.0625f, 1e-3);

    state.changeFOV = false;
    // The frame time is still 0.25 from the last Frame, so the fraction would be 1.25. Clamped to
    // 1 it lands on 60 without overshooting, which is why the next check can be exact.
    state.defaultFOVChangeSpeed = 5;  // 5 × 0.25 s ≥ 1
    Update(state, 0.25f);
    EXPECT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraStates, FieldOfViewFindsTheCameraAgainOnceTheCachedOneIsGone) {
    FollowCamera& state = engine::Assets::Create<FollowCamera>("Follow");
    Frame(0.25f);
    Update(state, 0.25f);
    engine::Destroy(*camera);
    Frame(0.25f);
    // The new camera sits on the rig root and not below the pivot, so the search has to cover the
    // rig itself as well. One quarter of the way from 80 to 60 gives 75.
    auto& replacement = rig->AddComponent<engine::Camera>();
    replacement.fieldOfView = 80;
    Update(state, 0.25f);
    EXPECT_FLOAT_EQ(replacement.fieldOfView, 80 + (60 - 80) * 0.25f);
}

TEST_F(CameraStates, AFollowFractionOfOnePutsRigAndPivotOnTheirGoals) {
    const Vec3 target{4, 5, 6};
    const Vec3 start{0, 0, -10};
    const Vec3 offset{1, 2, -3};
    // The Pro kind stops one unit before the target, on the line from where the rig started.
    Vec3 proGoal = target - (target - start).Normalized();
    struct Case {
        Kind kind;
        Vec3 rigGoal;
    };
    auto all = Mask::X | Mask::Y | Mask::Z;
    std::vector<Case> cases{
        {KindOf<FollowCamera>("Follow"), target},
        {KindOf<FollowCameraPro>("Follow Pro"), proGoal},
        {KindOf<FollowCameraProAxis>("Axis", [all](auto& s) { s._axis = all; }), target},
        {KindOf<FollowCameraRotation>("Follow Rotation"), target},
        {KindOf<SimpleFollow>("Simple Follow"), target},
        {KindOf<FollowRotatorCamera>("Follow Rotator"), target}};
    for (const Case& c : cases) {
        BaseCameraState& state = c.kind.make();
        state.SetPosOffset(offset);
        player->SetPosition(target);
        rig->SetPosition(start);
        // The previous kind left the pivot on the offset, so without this the pivot check would
        // pass even if nothing moved.
        pivot->localPosition = {};
        Frame(0.1f);
        Update(state, 0.25f);  // followSpeed 4 × 0.25 s = 1
        EXPECT_TRUE(Near(rig->position(), c.rigGoal)) << c.kind.name;
        EXPECT_TRUE(Near(pivot->localPosition, offset)) << c.kind.name;
    }
}

TEST_F(CameraStates, PositionRunsOnTheStepTimeAndRotationOnTheTimeEachKindNames) {
    struct Case {
        Kind kind;
        // Which clock drives the turn. The first half below expects a turn exactly when this is
        // true, the second half exactly when it is false.
        bool turnsOnFrameTime;
    };
    std::vector<Case> cases{
        {KindOf<FollowCamera>("Follow"), true},
        {KindOf<FollowCameraPro>("Follow Pro"), true},
        {KindOf<FollowCameraProAxis>("Axis", [](auto& s) { s._axis = Mask::X; }), false},
        {KindOf<FollowCameraRotation>("Follow Rotation"), false},
        {KindOf<SimpleFollow>("Simple Follow"), false}};
    for (const Case& c : cases) {
        BaseCameraState& state = c.kind.make();
        state.SetLookOffset({0, 90, 0});
        state.SetPosOffset({0, 0, -5});
        // The player stands to the side with a yaw of 90 and the look offset adds another 90, so
        // whether a kind aims by direction, by the target's rotation or by the offset alone, its
        // goal differs from the identity rotation and a turn is visible.
        auto reset = [&] {
            player->SetPosition({10, 0, 0});
            player->SetRotation(Quat::Euler(0, 90, 0));
            rig->SetPosition({});
            rig->SetRotation(Quat::Identity());
            pivot->localPosition = {};
        };

        // Frame time only: positions stay, the frame-time turns happen.
        reset();
        Frame(0.1f);
        Update(state, 0);
        EXPECT_TRUE(Near(rig->position(), {})) << c.kind.name;
        EXPECT_TRUE(Near(pivot->localPosition, {})) << c.kind.name;
        EXPECT_EQ(rig->rotation() != Quat::Identity(), c.turnsOnFrameTime) << c.kind.name;

        // Step time only (game time stands still): positions move, the step-time turns happen.
        reset();
        // With a time scale of 0 the next Frame gives a frame time of 0, while Update still gets
        // its 0.1. The scale has to go back to 1 afterwards, or the next kind would have no frame
        // time in its first half.
        engine::Time::SetTimeScale(0);
        Frame(0.1f);
        Update(state, 0.1f);
        engine::Time::SetTimeScale(1);
        EXPECT_FALSE(Near(rig->position(), {})) << c.kind.name;
        // The follow fraction is 4 × 0.1 = 0.4, so the pivot goes from 0 to -2 on z.
        EXPECT_TRUE(Near(pivot->localPosition, {0, 0, -5 * 0.4f})) << c.kind.name;
        EXPECT_EQ(rig->rotation() != Quat::Identity(), !c.turnsOnFrameTime) << c.kind.name;
    }
}

TEST_F(CameraStates, FollowCameraTurnsInTheHorizontalPlaneAndStopsTurningOnTheTarget) {
    FollowCamera& state = engine::Assets::Create<FollowCamera>("Follow");
    state.SetLookOffset({15, 0, 0});
    // 30 × 0.1 is 3, clamped to a full turn within a single update.
    state.lookSpeed = 30;
    player->SetPosition({10, 8, 0});
    Frame(0.1f);
    Update(state, 0.1f);  // 40 % of the way, then a full turn toward the flattened direction
    Vec3 rigAt = Vec3{10, 8, 0} * 0.4f;
    EXPECT_TRUE(Near(rig->position(), rigAt));
    // From the rig at (4, 3.2, 0) the player lies along (6, 4.8, 0). Dropping the height leaves
    // +x, a yaw of 90, and the look offset then adds the pitch of 15.
    EXPECT_TRUE(SameRotation(rig->rotation(), Quat::Euler(0, 90, 0) * Quat::Euler(15, 0, 0)));

    state.followSpeed = 10;  // onto the target
    Update(state, 0.1f);
    Quat reached = rig->rotation();
    // With the rig on the target there is no direction left to face, and this kind does not take
    // the target's own rotation, so turning the player must change nothing.
    player->SetRotation(Quat::Euler(0, 45, 0));
    Update(state, 0.1f);
    EXPECT_TRUE(Near(rig->position(), player->position()));
    EXPECT_EQ(rig->rotation(), reached);
}

TEST_F(CameraStates, FollowCameraProAimsOneUnitShortAndTakesTheTargetsRotation) {
    FollowCameraPro& state = engine::Assets::Create<FollowCameraPro>("Follow Pro");
    state.SetLookOffset({10, 0, 0});
    player->SetRotation(Quat::Euler(0, 30, 0));
    rig->SetPosition({0, 0, -10});
    Frame(0.1f);
    Update(state, 0.25f);
    // The direction runs from the rig to the target, and the goal is the target minus that unit
    // vector: 0 - 1 = -1 on z.
    EXPECT_TRUE(Near(state.dir, {0, 0, 1}));
    EXPECT_TRUE(Near(rig->position(), {0, 0, -1}));
    EXPECT_TRUE(SameRotation(rig->rotation(), Quat::Euler(0, 30, 0) * Quat::Euler(10, 0, 0)));

    // Standing exactly on the target: no direction, and the goal is the target itself.
    rig->SetPosition({});
    Update(state, 0.25f);
    EXPECT_EQ(state.dir, Vec3{});
    EXPECT_TRUE(Near(rig->position(), {}));
}

TEST_F(CameraStates, FollowCameraProAxisFollowsOnlyTheFlaggedAxes) {
    struct Case {
        Mask mask;
        Vec3 rigGoal;
    };
    // An axis without its flag keeps the rig's own coordinate: with Y alone, (1, 2, 3) becomes (1,
    // 20, 3). The rotation and the pivot ignore the mask, so both reach their goals even when it
    // is empty.
    for (Case c : {Case{Mask{}, {1, 2, 3}}, Case{Mask::Y, {1, 20, 3}},
                   Case{Mask::X | Mask::Z, {10, 2, 30}}}) {
        FollowCameraProAxis& state = engine::Assets::Create<FollowCameraProAxis>("Axis");
        state._axis = c.mask;
        state.SetLookOffset({20, 45, 0});
        state.SetPosOffset({0, 1, -4});
        player->SetPosition({10, 20, 30});
        rig->SetPosition({1, 2, 3});
        rig->SetRotation(Quat::Identity());
        pivot->localPosition = {};
        Frame(0.1f);
        Update(state, 0.25f);  // followSpeed 4 and lookSpeed 10: both reach their goals
        EXPECT_TRUE(Near(rig->position(), c.rigGoal));
        EXPECT_TRUE(SameRotation(rig->rotation(), Quat::Euler(20, 45, 0)));
        EXPECT_TRUE(Near(pivot->localPosition, {0, 1, -4}));
    }
}

TEST_F(CameraStates, FollowCameraRotationAndSimpleFollowTurnTowardTheirGoals) {
    FollowCameraRotation& withTarget = engine::Assets::Create<FollowCameraRotation>("Rotation");
    player->SetRotation(Quat::Euler(0, 80, 0));
    Frame(0.1f);
    Update(withTarget, 0.05f);  // lookSpeed 10 × 0.05 s: half of the way
    EXPECT_TRUE(SameAngle(rig->eulerAngles().y, 40));

    SimpleFollow& absolute = engine::Assets::Create<SimpleFollow>("Simple Follow");
    absolute.SetLookOffset({0, -40, 0});
    // The rig still has the yaw of 40 from above and the player one of 80. Ending on -40 shows
    // that this kind turns to the look offset itself, not relative to the target.
    Update(absolute, 0.1f);
    EXPECT_TRUE(SameRotation(rig->rotation(), Quat::Euler(0, -40, 0)));
}

TEST_F(CameraStates, ANewPosOffsetIsReachedOverTheFollowingStepsAtTheFollowRate) {
    SimpleFollow& state = engine::Assets::Create<SimpleFollow>("Simple Follow");
    state.SetPosOffset({0, 2, -8});
    Frame(0.1f);
    // Each step leaves 0.6 of the gap, so 60 steps leave practically nothing.
    for (int i = 0; i < 60; ++i)
        Update(state, 0.1f);
    EXPECT_TRUE(Near(pivot->localPosition, {0, 2, -8}));

    state.SetPosOffset({0, 4, -4});
    // The state reports the new offset at once; the pivot follows only in later updates. 4 × 0.125
    // = 0.5 puts it midway between (0, 2, -8) and (0, 4, -4).
    EXPECT_EQ(state.PosOffset(), (Vec3{0, 4, -4}));
    Update(state, 0.125f);  // half of the way
    EXPECT_TRUE(Near(pivot->localPosition, {0, 3, -6}));
    Update(state, 0.25f);
    EXPECT_TRUE(Near(pivot->localPosition, {0, 4, -4}));
}

}  // namespace
