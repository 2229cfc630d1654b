/*
 * Plays pointer strokes into a scene and checks which of them become swipes, in which direction,
 * and in what order the listeners hear of them. SwipeTest::Build loads a castle with the chosen
 * direction flags, Stroke sends a press, a move and a release, and SwipeRecorder notes what
 * GameEvents::OnSwipe delivers. Build must come before Stroke and Seen, because it fills the
 * references they depend on. The last test loads a ClimbScene instead, to have a button under the
 * pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/layout.hpp"
#include "game/core/game_events.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/touch_controller.hpp"
#include "game/gameplay/tower.hpp"
#include "game/gameplay/tutorial_manager.hpp"
#include "tests/support/climb_scene.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Subscribes to the swipe signal and notes each swipe with what the tutorial knew by then.
class SwipeRecorder : public SceneComponent {
public:
    std::vector<std::string> seen;
    Ref<TutorialManager> tutorial;

    void OnStart() override { GameEvents::OnSwipe.Subscribe(*this, &SwipeRecorder::OnSwipe); }
    void OnDisabled() override { GameEvents::OnSwipe.Unsubscribe(*this, &SwipeRecorder::OnSwipe); }
    void OnSwipe(bool isRight) {
        std::string entry = isRight ? "right" : "left";
        // Without a tutorial the entry is the bare direction. With one it also carries the move
        // count at the time of the call, which shows whether the tutorial had counted this swipe
        // yet.
        if (tutorial) entry += " told:" + std::to_string(tutorial->movesIndex);
        seen.push_back(entry);
    }
};

class SwipeTest : public ::testing::Test {
protected:
    // A two-section castle, the detector, two recorders and, if asked, a level-1 tutorial.
    void Build(bool left, bool right, bool withTutorial = false) {
        // The flags are copied into the builder, so it does not depend on the parameters of Build
        // staying alive.
        world.Load("swipe", [=, this](Scene& s) {
            SceneNode& root = s.CreateNode("Castle");
            root.AddComponent<Castle>();
            root.CreateChild("Section 0").AddComponent<Tower>();
            tower = root.CreateChild("Section 1").AddComponent<Tower>();
            SceneNode& input = s.CreateNode("Input");
            TouchController& t = input.AddComponent<TouchController>();
            t.canSwipeLeft = left;
            t.canSwipeRight = right;
            touch = t;
            if (withTutorial) {
                SceneNode& ui = s.CreateNode("Tutorial");
                TutorialManager& m = ui.AddComponent<TutorialManager>();
                m._startLevel = GenericReference<int>(1);
                m.touchController = t;
                for (auto* hint : {&m.swipeLeftT, &m.swipeRightT, &m.jumpBtn}) {
                    SceneNode& n = ui.CreateChild("hint");
                    n.SetActive(false);
                    *hint = n;
                }
                tutorial = m;
            }
            // Two recorders let a test tell that the tutorial waits for all subscribers and not
            // just for the first.
            for (int i = 0; i < 2; ++i) {
                SwipeRecorder& r = s.CreateNode("Recorder").AddComponent<SwipeRecorder>();
                r.tutorial = tutorial;
                // Appends, so a test that builds more than once has to clear the list first;
                // otherwise Seen would go on reading the recorder of the earlier scene.
                recorders.push_back(r);
            }
        });
        world.Step();
    }
    // A step after each pointer call puts press, move and release into frames of their own.
    // Without the step between press and release the stroke would not be judged at all, as the
    // one-frame test shows.
    void Stroke(Vec2 from, Vec2 to) {
        world.PointerDown(from);
        world.Step();
        world.PointerMove((from + to) * 0.5f);
        world.Step();
        world.PointerUp(to);
        world.Step();
    }
    std::vector<std::string> Seen() { return recorders.at(0)->seen; }

    TestWorld world{0.05f};
    Ref<Tower> tower;
    Ref<TouchController> touch;
    Ref<TutorialManager> tutorial;
    std::vector<Ref<SwipeRecorder>> recorders;
};

TEST_F(SwipeTest, StrokesAreJudgedByLengthOnBothAxesAndBySideOnTheHorizontal) {
    struct Case {
        Vec2 from, to;
        std::vector<std::string> expected;
    };
    // The length is the straight distance over both axes and must exceed 300, while the side comes
    // from the horizontal part alone. From (100, 100) to (320, 320) is 220 on each axis, about
    // 311, so it counts although neither axis reaches 300. With no horizontal part there is no
    // side and no swipe.
    const std::vector<Case> cases = {
        {{100, 500}, {400, 500}, {}},         // exactly 300 px: not longer than the limit
        {{100, 500}, {401, 500}, {"right"}},  // 301 px to the right
        {{600, 500}, {100, 500}, {"left"}},   // a plain left stroke
        {{500, 200}, {499, 600}, {"left"}},   // 400 up, 1 left
        {{500, 100}, {500, 1200}, {}},        // straight up, however long
        {{100, 100}, {320, 320}, {"right"}},  // 311 px along the diagonal
        {{100, 100}, {300, 300}, {}},         // 283 px along the diagonal
    };
    for (const Case& c : cases) {
        recorders.clear();
        Build(true, true);
        Stroke(c.from, c.to);
        EXPECT_EQ(Seen(), c.expected)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // Both ends are recorded for strokes that are too short or have no side as well.
        EXPECT_EQ(touch->touchStartPos, c.from);
        EXPECT_EQ(touch->touchEndPos, c.to);
    }
}

TEST_F(SwipeTest, ADisallowedDirectionIsDroppedWithoutTryingTheOther) {
    Build(true, false);
    Stroke({100, 500}, {700, 500});
    EXPECT_TRUE(Seen().empty());
    // The opposite stroke still works, so the dropped one left nothing behind that blocks later
    // swipes.
    Stroke({700, 500}, {100, 500});
    EXPECT_EQ(Seen(), std::vector<std::string>{"left"});
}

TEST_F(SwipeTest, APressAndReleaseInOneFrameOnlyRecordsTheStart) {
    Build(true, true);
    // A normal stroke of 50 px, too short for a swipe, leaves known values in both positions.
    Stroke({100, 500}, {150, 500});
    // Press and release arrive with no step between them. The end keeps the 150 of the earlier
    // stroke, so this release was not taken as the end of one, and 700 px to the left give no
    // swipe.
    world.PointerDown({800, 500});
    world.PointerUp({100, 500});
    world.Step();
    EXPECT_EQ(touch->touchStartPos, (Vec2{100, 500}));
    EXPECT_EQ(touch->touchEndPos, (Vec2{150, 500}));
    EXPECT_TRUE(Seen().empty());
}

TEST_F(SwipeTest, TheTutorialHearsOfASwipeAfterEverySubscriberAndNotOfADroppedOne) {
    Build(false, false, true);
    // Level 1 with the flags authored off: nothing counts before the first hint.
    Stroke({100, 500}, {700, 500});
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(tutorial->swipeRightIndex, 0);
    EXPECT_EQ(tutorial->movesIndex, 0);

    // After this call the same rightward stroke that was just dropped is let through and counted.
    tutorial->FirstTutorial();
    Stroke({100, 500}, {700, 500});
    // Both subscribers ran before the tutorial counted the move.
    EXPECT_EQ(recorders[0]->seen, std::vector<std::string>{"right told:0"});
    EXPECT_EQ(recorders[1]->seen, std::vector<std::string>{"right told:0"});
    EXPECT_EQ(tutorial->movesIndex, 1);
}

TEST_F(SwipeTest, WithoutATutorialInTheSceneSwipesStillTurnTheTower) {
    Build(true, true);
    Vec3 before = tower->node().localEulerAngles();
    Stroke({100, 500}, {700, 500});
    world.Step(4);
    EXPECT_EQ(Seen(), std::vector<std::string>{"right"});
    // The angle between two rotations avoids trouble with Euler angles that wrap around. It has no
    // sign, so this checks a quarter turn but not its direction.
    EXPECT_NEAR(Quat::Angle(Quat::Euler(before), tower->node().localRotation), 90, 0.01f);
}

TEST_F(SwipeTest, AStrokeThatBeginsOnTheUiIsNotASwipe) {
    testing_support::ClimbScene climb;
    world.Load("climb", climb.Builder({.sections = {{}, {}}, .level = 2}));
    climb.jumpButton->SetActive(true);
    world.Step();
    const Vec2 onButton = UiLayout::ScreenRectOf(*climb.jumpButton).center();
    const Quat start = climb.towers[1]->node().localRotation;
    // The stroke is 400 px long and would count anywhere else; its starting point on the button is
    // what rules it out.
    Stroke(onButton, onButton + Vec2{400, 0});
    world.Step(4);
    EXPECT_NEAR(Quat::Angle(start, climb.towers[1]->node().localRotation), 0, 0.01f);

    // The same stroke moved off the button turns the tower by 90 degrees, which shows that the
    // scene does react to swipes and the first result was not an idle one.
    Stroke(onButton + Vec2{0, 400}, onButton + Vec2{400, 400});
    world.Step(4);
    EXPECT_NEAR(Quat::Angle(start, climb.towers[1]->node().localRotation), 90, 0.01f);
}

}  // namespace
