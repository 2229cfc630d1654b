/*
 * Checks the jump from one castle section to the next and what follows from the face met there: a
 * window lets the climb go on, a knight brings a delayed fall, a wall or nothing an immediate one,
 * and the dome the finale. Each test lists the faces of the sections, Build loads them, and
 * JumpAndArrive presses the jump and steps until the holder is exactly one section higher. The
 * outcome is then read from the rope's attachment, the recorded game states and the captured log.
 * Frames last a fixed 0.02 s, so the waits can be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ragdoll.hpp"
#include "engine/physics/collider.hpp"
#include "engine/time/time.hpp"
#include "tests/support/climb_scene.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::ClimbScene;
using testing_support::ClimbSetup;
using testing_support::Face;
using testing_support::SectionFaces;
using testing_support::TestWorld;

namespace {

// The first section in each setup, where nothing is checked until a jump has been made.
const SectionFaces kWall{};
// Puts `f` on the first face, the one the check meets on arrival, and walls on the other three.
SectionFaces Front(Face f) {
    return {f, Face::Wall, Face::Wall, Face::Wall};
}

class RopeJumpTest : public ::testing::Test {
protected:
    void Build(ClimbSetup setup) {
        world.Load("climb", climb.Builder(std::move(setup)));
        world.Step();
    }
    // Presses the jump (as the button's click does) and steps to the frame in which the rise
    // ends and the window check runs.
    void JumpAndArrive() {
        // The goal is worked out before the press, while the holder still stands at its old
        // height.
        const float goal = Holder().position().y + ClimbScene::kSectionHeight;
        climb.holder->Jump();
        // The exact comparison relies on the rise ending by setting the goal height itself, not a
        // value close to it. The limit of 100 frames, or 2 s, keeps a jump that never arrives from
        // looping for ever.
        for (int i = 0; i < 100 && Holder().position().y != goal; ++i)
            world.Step();
        ASSERT_EQ(Holder().position().y, goal);
    }
    SceneNode& Holder() { return climb.holder->node(); }
    // The player counts as falling once the rope's attachment has become Dynamic.
    bool Falling() { return climb.attachment->attachmentType() == AttachmentType::Dynamic; }
    std::vector<GameState> States() { return climb.recorder->states; }

    TestWorld world{0.02f};
    ClimbScene climb;
};

TEST_F(RopeJumpTest, AWindowLetsTheClimbGoOnAndIsLoggedOncePerArrival) {
    Build({.sections = {kWall, Front(Face::Window), Front(Face::Window)}, .level = 2});
    JumpAndArrive();
    EXPECT_NEAR(Holder().position().y, ClimbScene::kSectionHeight, 1e-4f);
    EXPECT_EQ(world.CountLogged("Window detected!"), 1);
    EXPECT_TRUE(world.Logged("Window detected!", LogLevel::Info));
    EXPECT_TRUE(climb.jumpButton->activeSelf());
    // A second spent at the window must add no message: the check belongs to the arrival and does
    // not run on each frame.
    world.StepFor(1);
    EXPECT_EQ(world.CountLogged("Window detected!"), 1);
    EXPECT_FALSE(Falling());

    JumpAndArrive();
    EXPECT_EQ(world.CountLogged("Window detected!"), 2);
    // Passing windows raises no game state, neither a win nor a failure.
    EXPECT_TRUE(States().empty());
}

TEST_F(RopeJumpTest, TheButtonIsHiddenWhileRisingAndTheSectionPassedIsFrozen) {
    Build({.sections = {kWall, Front(Face::Window), Front(Face::Window)}, .level = 2});
    // No window has been reached yet, so the button is shown by hand; otherwise finding it hidden
    // after the jump would prove nothing.
    climb.jumpButton->SetActive(true);
    climb.holder->Jump();
    EXPECT_FALSE(climb.jumpButton->activeSelf());
    // The index and the freezing are already in place when Jump returns, before a single frame of
    // the rise has run.
    EXPECT_EQ(climb.castle->startIndex, 2);
    EXPECT_TRUE(climb.towers[1]->freeze);
    EXPECT_FALSE(climb.towers[2]->freeze);
    // Five frames are 0.1 s, which leaves the holder strictly between the two heights.
    world.Step(5);
    const float y = Holder().position().y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, ClimbScene::kSectionHeight);
}

TEST_F(RopeJumpTest, AJumpWhenTheCastleAllowsNoneChangesNothing) {
    // A start index of 3 lies beyond this castle of two sections, so Jump has to refuse before it
    // hides the button or moves the index.
    Build({.sections = {kWall, Front(Face::Window)}, .startIndex = 3, .level = 2});
    climb.jumpButton->SetActive(true);
    climb.holder->Jump();
    world.StepFor(1);
    EXPECT_TRUE(climb.jumpButton->activeSelf());
    EXPECT_EQ(climb.castle->startIndex, 3);
    EXPECT_FLOAT_EQ(Holder().position().y, 0);
}

TEST_F(RopeJumpTest, AKnightAttacksAtOnceAndThePlayerFallsHalfASecondLater) {
    Build({.sections = {kWall, Front(Face::Knight)}, .level = 2});
    JumpAndArrive();
    const float arrived = Time::time();
    ASSERT_EQ(climb.knights.size(), 1u);
    EXPECT_EQ(climb.knights[0]->triggerHistory(), std::vector<std::string>{"Attack"});
    EXPECT_FALSE(climb.jumpButton->activeSelf());
    // 0.44 s is still short of the half second; the 0.1 s that follows brings the total to 0.54 s,
    // just past it.
    world.StepFor(0.44f);
    EXPECT_FALSE(Falling());
    EXPECT_TRUE(States().empty());
    world.StepFor(0.1f);
    EXPECT_TRUE(Falling());
    ASSERT_EQ(States(), std::vector<GameState>{GameState::LevelFail});
    // The tolerance is one frame of 0.02 s and a little rounding, as the wait can only end on a
    // frame.
    EXPECT_NEAR(climb.recorder->times[0] - arrived, 0.5f, 0.03f);
}

TEST_F(RopeJumpTest, TheDomeStartsTheFinaleAndNeverAFall) {
    Build({.sections = {kWall, Front(Face::Window)}, .level = 2});
    JumpAndArrive();
    climb.jumpButton->SetActive(false);
    JumpAndArrive();  // up to the dome
    EXPECT_TRUE(climb.finale->isComplete);
    EXPECT_EQ(climb.playerAnim->lastTrigger(), "Climb");
    EXPECT_FALSE(climb.jumpButton->activeSelf());
    // Three seconds is well past the knight's half-second delay, so a late fall would show, and
    // LevelComplete must be the only state by then.
    world.StepFor(3);
    EXPECT_FALSE(Falling());
    EXPECT_EQ(States(), std::vector<GameState>{GameState::LevelComplete});
}

TEST_F(RopeJumpTest, AWallOrNothingWithinTenUnitsMakesThePlayerFallAtOnce) {
    struct Case {
        const char* name;
        SectionFaces section;
        bool farWindow;
    };
    for (const Case& c :
         {Case{"wall", Front(Face::Wall), false},
          Case{"open", {Face::Open, Face::Open, Face::Open, Face::Open}, false},
          Case{"window 11 away", {Face::Open, Face::Open, Face::Open, Face::Open}, true}}) {
        // The old references and recorded states belong to the scene about to be replaced; a fresh
        // ClimbScene keeps one case's failure out of the next.
        climb = ClimbScene{};
        Build({.sections = {kWall, c.section}, .level = 2});
        if (c.farWindow) {
            SceneNode& far = world.scene().CreateNode("Far window");
            far.tag = "Window";
            // It carries the same tag as a real window and stands straight ahead at the new
            // height, so distance alone rules it out: 11 units against a reach of ten.
            far.localPosition = {0, ClimbScene::kSectionHeight, ClimbScene::kHolderZ + 11};
            far.AddComponent<BoxCollider>();
        }
        climb.camera->canMove = true;
        JumpAndArrive();
        // Both positions are noted before the fall starts, to be compared one frame later.
        const Vec3 arrival = Holder().position();
        const Vec3 effectAt = climb.particles->position();
        EXPECT_FALSE(Falling()) << c.name;  // a wait of 0 s ends in the next frame
        world.Step();
        EXPECT_TRUE(Falling()) << c.name;
        EXPECT_EQ(States(), std::vector<GameState>{GameState::LevelFail}) << c.name;
        EXPECT_FALSE(climb.camera->enabled()) << c.name;
        // The effect is detached from its parent yet must keep its world position, so it stays
        // where the player lost hold and does not follow the fall.
        EXPECT_EQ(climb.particles->parent(), nullptr) << c.name;
        EXPECT_TRUE(climb.particles->activeSelf()) << c.name;
        EXPECT_TRUE(climb.player->node().GetComponent<Ragdoll>()->limp()) << c.name;
        EXPECT_NEAR(Vec3::Distance(climb.particles->position(), effectAt), 0, 1e-4f) << c.name;
        EXPECT_EQ(world.CountLogged("Window detected!"), 0) << c.name;
        EXPECT_FALSE(world.Logged("", LogLevel::Error)) << c.name;
        EXPECT_NEAR(Vec3::Distance(Holder().position(), arrival), 0, 1e-5f) << c.name;
    }
}

TEST_F(RopeJumpTest, TheFallSlipsTowardsNegativeXThenDropsAndTheLevelFailsAsItBegins) {
    Build({.sections = {kWall, Front(Face::Wall)}, .level = 2});
    // With the camera free to move, the step count compared at the end has a meaning: it stands
    // still because the fall stopped the camera.
    climb.camera->canMove = true;
    JumpAndArrive();
    const Vec3 start = Holder().position();
    world.Step();  // the fall begins
    const int cameraSteps = climb.cameraState->steps;
    const float failedAt = Time::time();
    ASSERT_EQ(States(), std::vector<GameState>{GameState::LevelFail});
    EXPECT_FLOAT_EQ(climb.recorder->times[0], failedAt);

    world.StepFor(0.2f);
    // After 0.2 s the sideways slip of 0.03 is complete and the height is unchanged, so the drop
    // starts only once the slip is over.
    EXPECT_NEAR(Holder().position().x, start.x - 0.03f, 1e-4f);
    EXPECT_NEAR(Holder().position().y, start.y, 1e-4f);
    world.StepFor(0.4f);
    const float midway = Holder().position().y;
    EXPECT_LT(midway, start.y - 0.5f);
    EXPECT_GT(midway, start.y - 1.9f);
    // This makes 1.05 s since the fall began; the drop has ended 1.9 lower, with the slip kept and
    // no second failure raised.
    world.StepFor(0.45f);
    EXPECT_NEAR(Holder().position().y, start.y - 1.9f, 1e-4f);
    EXPECT_NEAR(Holder().position().x, start.x - 0.03f, 1e-4f);
    EXPECT_EQ(climb.cameraState->steps, cameraSteps);
    EXPECT_EQ(States().size(), 1u);
}

TEST_F(RopeJumpTest, AuthoringFaultsAreLoggedWithTheNodeAndThePlayerFallsAsAtAWall) {
    struct Case {
        const char* name;
        ClimbSetup setup;
        int jumps;
        std::string logged;
    };
    ClimbSetup knight;
    knight.sections = {kWall, Front(Face::KnightWithoutComponent)};
    knight.level = 2;
    ClimbSetup dome;
    dome.sections = {kWall};
    // With one section and a start index of 0, a single jump already leads to the dome.
    dome.startIndex = 0;
    dome.level = 2;
    dome.finale = false;
    // The expected text is the name of the node at fault, so the message leads an author to the
    // object to mend.
    const std::vector<Case> cases = {
        {"knight without component", knight, 1, "'Section 1 face'"},
        {"dome without finale", dome, 1, "'Holder'"},
    };
    for (const Case& c : cases) {
        climb = ClimbScene{};
        Build(c.setup);
        for (int i = 0; i < c.jumps; ++i)
            JumpAndArrive();
        world.Step();
        EXPECT_TRUE(world.Logged(c.logged, LogLevel::Error)) << c.name;
        EXPECT_TRUE(Falling()) << c.name;
        EXPECT_EQ(States(), std::vector<GameState>{GameState::LevelFail}) << c.name;
        // Captured messages would otherwise carry over and could satisfy the check of the next
        // case.
        Log::ClearCaptured();
    }
}

TEST_F(RopeJumpTest, TheTutorialRunsAfterTheWindowCheckOfEveryRise) {
    // On level 1 after the first guided swipe the tutorial hides the button the check just
    // showed; had it run first, the button would stay.
    Build({.sections = {kWall, Front(Face::Window), Front(Face::Window)}, .level = 1});
    // These two calls play the first guided swipe without touch input and bring the tutorial to
    // its second move.
    climb.tutorial->FirstTutorial();
    climb.tutorial->CheckSwipeRight();
    ASSERT_EQ(climb.tutorial->movesIndex, 1);
    JumpAndArrive();
    EXPECT_EQ(world.CountLogged("Window detected!"), 1);
    EXPECT_FALSE(climb.jumpButton->activeSelf());
    // The tutorial now asks for a swipe to the left, which is why the button has to wait.
    EXPECT_TRUE(climb.swipeLeftT->activeSelf());
    EXPECT_TRUE(climb.touch->canSwipeLeft);
}

TEST_F(RopeJumpTest, WithoutATutorialObjectTheRiseStillEndsWithTheCheck) {
    // Level 1 is where the tutorial would act, so this is the level on which its absence matters.
    Build({.sections = {kWall, Front(Face::Window)}, .level = 1, .tutorial = false});
    JumpAndArrive();
    EXPECT_TRUE(climb.jumpButton->activeSelf());
    EXPECT_FALSE(world.Logged("", LogLevel::Error));
}

TEST_F(RopeJumpTest, ThePlayerHangsOnTheRopeRisesWithItAndFallsWithTheHolder) {
    Build({.sections = {kWall, Front(Face::Window), Front(Face::Wall)}, .level = 2});
    SceneNode& body = climb.player->node();
    // The hanging player gets a second to settle; the 0.2 tolerance leaves room for the sway and
    // stretch of the rope.
    world.StepFor(1);
    EXPECT_NEAR(Holder().position().y - body.position().y, climb.rope->restLength, 0.2f);
    JumpAndArrive();
    world.StepFor(1);
    EXPECT_NEAR(Holder().position().y - body.position().y, climb.rope->restLength, 0.2f);
    JumpAndArrive();
    const float beforeFall = body.position().y;
    world.StepFor(1.2f);
    // The holder drops 1.9 in this time; the body has to follow by more than 1.5, which allows for
    // the rope's lag.
    EXPECT_LT(body.position().y, beforeFall - 1.5f);
}

}  // namespace
