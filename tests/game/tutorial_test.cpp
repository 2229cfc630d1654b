/*
 * Plays the guided first level with simulated swipes and jumps, then checks a picture that follows
 * the pointer and a mask that changes how other objects are drawn. In the level tests a stroke
 * goes through the touch controller and turns a castle section, and small helpers reduce hints,
 * swipe flags and yaw to strings and numbers that are easy to compare. Turns and jumps take game
 * time, so steps come between an action and the check of its result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/gameplay/clicker_finger.hpp"
#include "game/gameplay/maskable.hpp"
#include "tests/support/climb_scene.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::ClimbScene;
using testing_support::ClimbSetup;
using testing_support::Face;
using testing_support::kGuidedCastle;
using testing_support::SectionFaces;
using testing_support::TestWorld;

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void Build(int level) {
        world.Load("tutorial", climb.Builder({.sections = kGuidedCastle, .level = level}));
        world.Step();
    }
    // Press and release fall in separate frames, with the pointer jumping dx pixels in between, so
    // one whole swipe takes two steps.
    void Stroke(float dx) {
        world.PointerDown({540, 900});
        world.Step();
        world.PointerUp({540 + dx, 900});
        world.Step();
    }
    void StrokeRight() { Stroke(500); }
    void StrokeLeft() { Stroke(-500); }
    // A jump as the player makes it: only through the button while it is shown.
    void Jump() {
        ASSERT_TRUE(climb.jumpButton->activeInHierarchy());
        climb.holder->Jump();
        // The scene builder gives kMoveTime to the holder as its move time, so 0.6 s takes the
        // player past the end of the 0.5 s climb.
        world.StepFor(ClimbScene::kMoveTime + 0.1f);
    }
    // What the tutorial shows: right hint, left hint, jump button.
    std::string Visible() {
        std::string v;
        if (climb.swipeRightT->activeSelf()) v += "right-hint ";
        if (climb.swipeLeftT->activeSelf()) v += "left-hint ";
        if (climb.jumpButton->activeSelf()) v += "jump ";
        return v;
    }
    std::string Flags() {
        return std::string(climb.touch->canSwipeLeft ? "L" : "-") +
               (climb.touch->canSwipeRight ? "R" : "-");
    }
    // The free section's yaw as a multiple of quarter turns.
    float Turns(int section) {
        // A quarter turn the negative way can arrive as 270, which becomes -90 and gives -1.
        // Rounding hides small angle errors, but a turn more than half done also reads as
        // finished, so let the turn end before asking.
        float yaw = climb.towers[static_cast<std::size_t>(section)]->node().localEulerAngles().y;
        return std::round((yaw > 180 ? yaw - 360 : yaw) / 90);
    }

    TestWorld world{0.02f};
    ClimbScene climb;
};

TEST_F(TutorialTest, TheFirstLevelTeachesRightSwipeJumpLeftSwipeJump) {
    Build(1);
    EXPECT_TRUE(climb.tutorial->tutorialActive);
    // 1 stands for a right swipe and -1 for a left one; movesIndex picks the entry being taught.
    EXPECT_EQ(climb.tutorial->moves, (std::vector<int>{1, -1}));
    EXPECT_EQ(Visible(), "");
    EXPECT_EQ(Flags(), "--");

    // Before the opening camera move ends a swipe is not reported.
    StrokeRight();
    world.StepFor(0.2f);
    EXPECT_EQ(Turns(1), 0);

    climb.tutorial->FirstTutorial();
    EXPECT_EQ(climb.tutorial->movesIndex, 0);
    EXPECT_EQ(Visible(), "right-hint ");
    EXPECT_EQ(Flags(), "-R");

    StrokeLeft();  // not the move being taught
    // 0.2 s is enough for a quarter turn, as the right stroke below shows, so a yaw still at 0
    // means the left stroke was ignored.
    world.StepFor(0.2f);
    EXPECT_EQ(Turns(1), 0);
    StrokeRight();
    world.StepFor(0.2f);
    EXPECT_EQ(Turns(1), -1);
    EXPECT_EQ(climb.tutorial->movesIndex, 1);
    EXPECT_EQ(Visible(), "jump ");
    EXPECT_EQ(Flags(), "--");

    Jump();
    EXPECT_EQ(world.CountLogged("Window detected!"), 1);
    // This jump leaves the index alone and only brings up the hint for the next move; the swipe is
    // what advances it. The index goes 0, then 1 after the right swipe, 2 after the left one and 3
    // after the second jump, past the end of the two moves.
    EXPECT_EQ(climb.tutorial->movesIndex, 1);
    EXPECT_EQ(Visible(), "left-hint ");
    EXPECT_EQ(Flags(), "L-");

    StrokeLeft();
    world.StepFor(0.2f);
    EXPECT_EQ(Turns(2), 1);
    EXPECT_EQ(climb.tutorial->movesIndex, 2);
    EXPECT_EQ(Visible(), "jump ");
    EXPECT_EQ(Flags(), "--");

    Jump();
    EXPECT_EQ(world.CountLogged("Window detected!"), 2);
    EXPECT_EQ(climb.tutorial->movesIndex, 3);
    EXPECT_EQ(Visible(), "jump ");

    // From here on no swipe is reported and the tutorial does nothing more.
    StrokeRight();
    StrokeLeft();
    EXPECT_EQ(climb.tutorial->swipeRightIndex + climb.tutorial->SwipeleftIndex, 0);
    climb.tutorial->CheckSwipeRight();
    climb.tutorial->CheckSwipeLeft();
    climb.tutorial->SecondTutorial();
    EXPECT_EQ(climb.tutorial->movesIndex, 3);
    EXPECT_EQ(climb.tutorial->swipeRightIndex + climb.tutorial->SwipeleftIndex, 0);
    EXPECT_EQ(Flags(), "--");
    EXPECT_EQ(Visible(), "jump ");

    // The last jump reaches the dome; the finale ends the level.
    Jump();
    // The guided castle has sections 0 to 2, so two jumps bring the player to the last one and the
    // third leads to the dome.
    EXPECT_TRUE(climb.finale->isComplete);
    world.StepFor(2);
    // Comparing the whole list also rules out a second announcement during those two seconds.
    EXPECT_EQ(climb.recorder->states, std::vector<GameState>{GameState::LevelComplete});
}

TEST_F(TutorialTest, OnLevelTwoBothDirectionsWorkFromTheFirstFrameAndNoHintShows) {
    Build(2);
    EXPECT_FALSE(climb.tutorial->tutorialActive);
    EXPECT_TRUE(climb.tutorial->moves.empty());
    // The setup starts with both flags false, so LR shows that they were opened while the scene
    // started.
    EXPECT_EQ(Flags(), "LR");
    StrokeRight();
    world.StepFor(0.2f);
    StrokeRight();
    world.StepFor(0.2f);
    StrokeLeft();
    world.StepFor(0.2f);
    // Two right turns and one left turn: -1 - 1 + 1 = -1.
    EXPECT_EQ(Turns(1), -1);

    // With the tutorial inactive, calling its steps directly must leave hints, indexes and flags
    // as they are.
    climb.tutorial->FirstTutorial();
    climb.tutorial->CheckSwipeRight();
    climb.tutorial->CheckSwipeLeft();
    climb.tutorial->SecondTutorial();
    EXPECT_EQ(Visible(), "");
    EXPECT_EQ(climb.tutorial->movesIndex, 0);
    EXPECT_EQ(climb.tutorial->swipeRightIndex, 0);
    EXPECT_EQ(Flags(), "LR");
}

class ClickerFingerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load("finger", [this](Scene& s) {
            SceneNode& canvasNode = s.CreateNode("Canvas");
            Canvas& canvas = canvasNode.AddComponent<Canvas>();
            SceneNode& picture = canvasNode.CreateChild("Finger");
            picture.AddComponent<UiRect>();
            picture.AddComponent<UiImage>();
            finger = picture.AddComponent<ClickerFinger>();
            finger->parentCanvas = canvas;
        });
        world.Step();
    }
    float Scale() { return finger->node().localScale.x; }

    TestWorld world{0.02f};
    Ref<ClickerFinger> finger;
};

TEST_F(ClickerFingerTest, FollowsThePointerAndPulsesOnEveryPressAlsoWithTimeStopped) {
    world.StepFor(0.2f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);  // the pulse plays once at start

    world.PointerMove({200, 300});
    world.Step();
    EXPECT_NEAR(UiLayout::ScreenPosition(*finger->node().GetComponent<UiRect>()).x, 200, 1e-3f);
    EXPECT_NEAR(UiLayout::ScreenPosition(*finger->node().GetComponent<UiRect>()).y, 300, 1e-3f);

    Time::SetTimeScale(0);
    world.PointerDown({400, 500});
    world.Step();
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);  // back to where it started
    world.Step(2);
    // With the time scale at 0, a pulse driven by game time would stay at 1.0. Two 0.02 s frames
    // put this one midway, and a further 0.1 s finishes it.
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_LT(Scale(), 1.1f);
    world.StepFor(0.1f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
    world.PointerUp({400, 500});
    world.Step();
    // A pulse started by the release would read about 1.0 after this one step, as it did after the
    // press.
    EXPECT_NEAR(Scale(), 1.1f, 1e-4f);
}

// With a mouse the picture marks the pointer; on a touch screen nothing is drawn where a finger
// is or was lifted, and a mouse used afterwards brings the picture back.
TEST_F(ClickerFingerTest, ThePictureIsDrawnForAMouseButNeverForAFinger) {
    struct Case {
        PointerSource source;
        bool drawn;
    };
    // The order matters: the second mouse case follows a touch and so shows the picture coming
    // back.
    for (Case c : {Case{PointerSource::Mouse, true}, Case{PointerSource::Touch, false},
                   Case{PointerSource::Mouse, true}}) {
        SCOPED_TRACE(c.source == PointerSource::Mouse ? "mouse" : "touch");
        const Vec2 at{300, 400};
        for (bool down : {true, false}) {  // while pressed and after the release
            Input::SetPointer(at, c.source);
            down ? Input::PressPointer(0) : Input::ReleasePointer(0);
            world.Step();
            UiDrawList list;
            UiSystem::Build(list);
            bool drawn = false;
            // The finger is the only picture in this scene, so a quad covering the pointer is
            // taken to be it.
            for (const UiQuad& q : list.quads)
                drawn |= q.min.x <= at.x && at.x <= q.max.x && q.min.y <= at.y && at.y <= q.max.y;
            EXPECT_EQ(drawn, c.drawn);
        }
    }
}

TEST(MaskableTest, DrawsTheMaskedObjectsLateAndFollowsTheScenePointUnderThePointer) {
    TestWorld world{0.02f};
    Material& shared = Assets::Create<Material>("Castle stone");
    Ref<Maskable> mask;
    std::vector<Ref<MeshRenderer>> masked;
    world.Load("mask", [&](Scene& s) {
        SceneNode& cam = s.CreateNode("Main camera");
        cam.tag = "MainCamera";
        cam.localPosition = {0, 0, -10};
        cam.AddComponent<Camera>();
        SceneNode& wall = s.CreateNode("Wall");
        wall.AddComponent<BoxCollider>().size = {4, 4, 0.2f};
        SceneNode& maskNode = s.CreateNode("Mask");
        mask = maskNode.AddComponent<Maskable>();
        for (const char* name : {"Tower A", "Tower B"}) {
            SceneNode& n = s.CreateNode(name);
            masked.push_back(n.AddComponent<MeshRenderer>(MeshKind::Box, &shared));
            mask->ObjMasked.push_back(n);
        }
    });
    world.PointerMove({360, 640});  // the middle of the screen
    world.Step();
    for (const auto& r : masked)
        EXPECT_EQ(r->renderQueue(), 3002);
    // The late queue must not reach the shared material, or everything else made of it would be
    // drawn late too.
    EXPECT_EQ(shared.renderQueue, Material::kGeometryQueue);
    // The ray from z = -10 through the middle of the screen meets the 0.2 thick wall at its near
    // face, z = -0.1.
    EXPECT_NEAR(Vec3::Distance(mask->node().position(), {0, 0, -0.1f}), 0, 1e-3f);

    world.PointerMove({5, 5});  // past the wall's edge: nothing is hit and the mask stays
    world.Step();
    EXPECT_NEAR(Vec3::Distance(mask->node().position(), {0, 0, -0.1f}), 0, 1e-3f);
}

}  // namespace
