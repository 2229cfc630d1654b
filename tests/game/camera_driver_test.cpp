/*
 * Tests the camera rig: which camera state is active, when that state is stepped, and the intro
 * flight that has to finish first. Build makes a small game scene with three recording states, and
 * Frames advances it in steps of a quarter second. The player's state changes select the camera
 * state, while GameEvents::InvokeCameraMove starts the intro, which sets canMove at its end. From
 * then on each update goes to the active state, whose record of calls the tests examine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "game/camera/smooth_camera.hpp"
#include "game/core/game_events.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/player_movement.hpp"
#include "game/gameplay/touch_controller.hpp"
#include "game/gameplay/tower.hpp"
#include "game/gameplay/tutorial_manager.hpp"
#include "tests/support/test_world.hpp"

using engine::Ref;
using engine::SceneNode;
using testing_support::TestWorld;
using UpdateType = SmoothCamera::UpdateType;

namespace {

// Shared by the recording states and the frame probe, so their entries show which came first
// within a frame. Build empties it, but its starting frame may add to it again.
std::vector<std::string> order;

// A camera state that records the steps it is given.
class RecordingState : public BaseCameraState {
public:
    // Holds the nodes by address, so a test can check that the very same objects were passed.
    // Whether a fixed step was running is noted during the call, as it could not be told
    // afterwards.
    struct Call {
        SceneNode* target;
        SceneNode* camera;
        SceneNode* pivot;
        float deltaTime;
        bool inFixedStep;
    };
    std::vector<Call> calls;
    int guides = 0;

    void UpdateCamera(const Ref<SceneNode>& target, SceneNode& camera, const Ref<SceneNode>& pivot,
                      float deltaTime) override {
        calls.push_back(
            {target.get(), &camera, pivot.get(), deltaTime, engine::Time::inFixedStep()});
        order.push_back("update");
    }
    void DrawGuides() override { ++guides; }
};

// Marks the every-frame moment of components that come after the rig.
class FrameProbe : public engine::SceneComponent {
public:
    void OnFrame() override { order.push_back("frame"); }
};

// The game scene in small: player, castle with its last section at y = 30, the camera rig at
// y = 4 with its table, the jump button and the tutorial.
class CameraDriver : public ::testing::Test {
protected:
    // A start level of 1 leads the intro to the tutorial's first hint, and 2 leads it to the jump
    // button. The update type is set while the scene is being built, before the first frame starts
    // the components.
    void Build(int startLevel, UpdateType updateType = UpdateType::EveryFrame) {
        order.clear();
        a = &engine::Assets::Create<RecordingState>("A");
        b = &engine::Assets::Create<RecordingState>("B");
        c = &engine::Assets::Create<RecordingState>("C");
        world.Load("game", [&](engine::Scene& s) {
            player = &s.CreateNode("player");
            player->tag = "Player";
            movement = &player->AddComponent<PlayerMovement>();

            SceneNode& castleNode = s.CreateNode("castle");
            for (float y : {0.0f, 10.0f, 30.0f}) {
                SceneNode& section = castleNode.CreateChild("section");
                section.localPosition = {0, y, 0};
                section.AddComponent<Tower>();
            }
            castleNode.AddComponent<Castle>();

            rig = &s.CreateNode("rig");
            rig->localPosition = {1, 4, -2};
            pivot = &rig->CreateChild("pivot");
            pivot->CreateChild("camera").AddComponent<engine::Camera>();
            driver = &rig->AddComponent<SmoothCamera>();
            driver->updateType = updateType;
            driver->targetTag = "Player";
            driver->pivot = pivot;
            // A and C both stand for Running, so the tests can tell the first entry, used at the
            // start, from the last match, used on a state change.
            driver->cameraStates = {
                {a, PlayerState::Running}, {b, PlayerState::Falling}, {c, PlayerState::Running}};
            jumpBtn = &s.CreateNode("jump");
            // Inactive at first, so that finding it active shows the intro reached its end.
            jumpBtn->SetActive(false);
            driver->jumpBtn = jumpBtn;

            s.CreateNode("probe").AddComponent<FrameProbe>();

            SceneNode& hints = s.CreateNode("tutorial");
            swipeRightHint = &hints.CreateChild("swipe right");
            swipeRightHint->SetActive(false);
            touch = &s.CreateNode("touch").AddComponent<TouchController>();
            tutorial = &hints.AddComponent<TutorialManager>();
            tutorial->_startLevel = GenericReference<int>(startLevel);
            tutorial->swipeRightT = swipeRightHint;
            tutorial->touchController = touch;
            tutorial->jumpBtn = jumpBtn;
        });
        world.StepWith(kFrame);  // starts
    }
    // Every scene here is complete, so no operation may end in an error.
    void TearDown() override { EXPECT_FALSE(world.Logged("", engine::LogLevel::Error)); }
    int StepsOf(const RecordingState& state) const { return static_cast<int>(state.calls.size()); }
    void Frames(int n) { world.StepWith(kFrame, n); }

    // A quarter is exact in binary floating point, so summed frames meet whole and half seconds
    // without rounding.
    static constexpr float kFrame = 0.25f;
    TestWorld world{kFrame};
    RecordingState* a = nullptr;
    RecordingState* b = nullptr;
    RecordingState* c = nullptr;
    SceneNode* player = nullptr;
    SceneNode* rig = nullptr;
    SceneNode* pivot = nullptr;
    SceneNode* jumpBtn = nullptr;
    SceneNode* swipeRightHint = nullptr;
    PlayerMovement* movement = nullptr;
    SmoothCamera* driver = nullptr;
    TouchController* touch = nullptr;
    TutorialManager* tutorial = nullptr;
};

TEST_F(CameraDriver, StartsOnTheFirstEntryAndTheLastMatchingEntryWins) {
    Build(2);
    EXPECT_TRUE(driver->cameraState.SameTarget(a));
    EXPECT_EQ(driver->target.get(), player);

    struct Case {
        PlayerState state;
        RecordingState* expected;
    };
    // Running picks C, the later of its two entries. Complete and MainMenu have no entry, so the
    // state chosen before them stays: B after Falling, C after Running.
    for (Case step : {Case{PlayerState::Running, c}, Case{PlayerState::Falling, b},
                      Case{PlayerState::Complete, b}, Case{PlayerState::Running, c},
                      Case{PlayerState::MainMenu, c}}) {
        movement->SetPlayerState(step.state);
        EXPECT_TRUE(driver->cameraState.SameTarget(step.expected)) << static_cast<int>(step.state);
    }
}

TEST_F(CameraDriver, NothingStepsBeforeTheIntroHasEnded) {
    Build(2);
    movement->SetPlayerState(PlayerState::Running);
    // Five seconds, twice the intro's length, but the intro was never asked for. The state still
    // switches to C while the rig stays in place.
    Frames(20);
    EXPECT_TRUE(driver->cameraState.SameTarget(c));
    EXPECT_EQ(StepsOf(*a) + StepsOf(*b) + StepsOf(*c), 0);
    EXPECT_EQ(rig->position(), (engine::Vec3{1, 4, -2}));
}

TEST_F(CameraDriver, TheIntroRisesToTheLastSectionPausesAndComesBack) {
    Build(2);
    movement->SetPlayerState(PlayerState::Running);
    GameEvents::InvokeCameraMove();

    // The flight takes 2.5 s: one second up from 4 to 30, half a second at the top, and one second
    // down. The checks follow these borders, with 2.25 s falling inside the descent.
    Frames(4);  // 1 s
    EXPECT_FLOAT_EQ(rig->position().y, 30);
    Frames(2);  // 1.5 s: the descent is only just asked for
    EXPECT_FLOAT_EQ(rig->position().y, 30);
    Frames(3);  // 2.25 s
    EXPECT_GT(rig->position().y, 4);
    EXPECT_LT(rig->position().y, 30);
    EXPECT_FALSE(driver->canMove);
    EXPECT_FALSE(jumpBtn->activeSelf());
    Frames(1);  // 2.5 s
    EXPECT_FLOAT_EQ(rig->position().y, 4);
    EXPECT_EQ(rig->position().x, 1);
    EXPECT_EQ(rig->position().z, -2);
    EXPECT_TRUE(driver->canMove);
    EXPECT_TRUE(jumpBtn->activeSelf());
    EXPECT_FALSE(swipeRightHint->activeSelf());
    // The frame that ends the intro does not step the state yet; the first step comes with the
    // next frame.
    EXPECT_EQ(StepsOf(*c), 0);

    Frames(1);
    ASSERT_EQ(StepsOf(*c), 1);
    const RecordingState::Call& call = c->calls[0];
    EXPECT_EQ(call.target, player);
    // The camera argument is the rig's own node, not the child that carries the Camera component.
    EXPECT_EQ(call.camera, rig);
    EXPECT_EQ(call.pivot, pivot);
    EXPECT_FLOAT_EQ(call.deltaTime, kFrame);
}

TEST_F(CameraDriver, WithTheTutorialActiveTheIntroEndsWithTheFirstHint) {
    Build(1);
    driver->jumpBtn = nullptr;  // touching it would end the intro with an error
    GameEvents::InvokeCameraMove();
    // Ten frames are exactly the intro's 2.5 s.
    Frames(10);
    EXPECT_TRUE(driver->canMove);
    EXPECT_TRUE(swipeRightHint->activeSelf());
    EXPECT_TRUE(touch->canSwipeRight);
    EXPECT_FALSE(jumpBtn->activeSelf());
}

TEST_F(CameraDriver, WithoutATutorialObjectTheIntroEndsWithTheJumpButton) {
    Build(1);
    // Start level 1 would otherwise bring up the hint. Removed at once, the tutorial is already
    // gone when the intro looks for it, and the jump button is used instead.
    engine::DestroyImmediate(tutorial->node());
    GameEvents::InvokeCameraMove();
    Frames(10);
    EXPECT_TRUE(driver->canMove);
    EXPECT_TRUE(jumpBtn->activeSelf());
}

TEST_F(CameraDriver, EachMomentStepsOnlyItsOwnUpdateType) {
    struct Case {
        UpdateType type;
        std::vector<std::string> frameOrder;
    };
    // The early update comes before the probe's frame entry and the late one after it. With fixed
    // steps, both updates of the 0.04 s frame come before that entry.
    for (const Case& m : {Case{UpdateType::EveryFrame, {"update", "frame"}},
                          Case{UpdateType::LateInFrame, {"frame", "update"}},
                          Case{UpdateType::EveryFixedStep, {"update", "update", "frame"}}}) {
        // The cases share one fixture, so each needs a fresh world before it builds its scene.
        world.Restart();
        Build(2, m.type);
        // Set directly to skip the intro, which is not under test here.
        driver->canMove = true;
        order.clear();
        world.StepWith(0.04f);  // two fixed steps
        EXPECT_EQ(order, m.frameOrder) << static_cast<int>(m.type);

        bool fixed = m.type == UpdateType::EveryFixedStep;
        a->calls.clear();
        // The expected count is the difference of the step counter, so time left over from the
        // 0.04 s frame cannot upset it.
        std::uint64_t fixedBefore = engine::Time::fixedStepCount();
        Frames(3);
        int expected = fixed ? static_cast<int>(engine::Time::fixedStepCount() - fixedBefore) : 3;
        ASSERT_EQ(StepsOf(*a), expected) << static_cast<int>(m.type);
        for (const RecordingState::Call& call : a->calls) {
            EXPECT_EQ(call.inFixedStep, fixed);
            EXPECT_FLOAT_EQ(call.deltaTime, fixed ? engine::Time::fixedDeltaTime() : kFrame);
        }
    }
}

TEST_F(CameraDriver, SwitchedOffByAFallItStepsNoMore) {
    Build(2);
    GameEvents::InvokeCameraMove();
    // Ten frames for the intro and one more for the first step, hence exactly one call.
    Frames(11);
    ASSERT_EQ(StepsOf(*a), 1);
    driver->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(StepsOf(*a), 1);
}

TEST_F(CameraDriver, OnceDestroyedTheSignalsNoLongerReachIt) {
    Build(2);
    // These signals are static and outlive the component, so it has to remove its own
    // subscriptions when destroyed; the counts must fall from 1 to 0.
    ASSERT_EQ(GameEvents::OnCameraMove.count(), 1u);
    ASSERT_EQ(PlayerMovement::OnPlayerStateChange.count(), 1u);
    engine::Destroy(*driver);
    Frames(1);
    EXPECT_EQ(GameEvents::OnCameraMove.count(), 0u);
    EXPECT_EQ(PlayerMovement::OnPlayerStateChange.count(), 0u);
    GameEvents::InvokeCameraMove();
    movement->SetPlayerState(PlayerState::Running);
    // Three seconds, enough for a whole intro. The hidden button and the rig's unchanged height
    // show that none ran.
    Frames(12);
    EXPECT_FALSE(jumpBtn->activeSelf());
    EXPECT_EQ(rig->position().y, 4);
}

TEST_F(CameraDriver, GuidesAreDrawnByTheActiveState) {
    Build(2);
    driver->OnDrawGuides();
    EXPECT_EQ(a->guides, 1);
    // With no active state, drawing has to be a quiet no-op, and A's count stays at 1.
    driver->cameraState = nullptr;
    driver->OnDrawGuides();
    EXPECT_EQ(a->guides, 1);
}

}  // namespace
