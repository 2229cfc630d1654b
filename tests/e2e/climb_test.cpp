/*
 * Plays whole castle climbs in a test world, giving input through pointer events alone, then
 * checks where the scene ended up. Play has to come first: it loads the climb, adds a menu on the
 * same game-state event, taps the play control and waits for the camera. Stroke and Jump then act
 * on the loaded scene, and each steps the world on before it returns, so they can be chained
 * without extra waits. One test follows a winning route and the other a losing one; both compare
 * the complete list of recorded states.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "game/flow/main_menu_ui.hpp"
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

// A whole climb played through the pointer alone: the play control, strokes and the jump button.
class ClimbE2ETest : public ::testing::Test {
protected:
    void Play(int level) {
        world.Load(
            "climb",
            [this, build = climb.Builder({.sections = kGuidedCastle, .level = level})](Scene& s) {
                build(s);
                // The main menu goes last, so the game-state listeners hear its first
                // announcement.
                SceneNode& canvasNode = s.CreateNode("Menu");
                canvasNode.AddComponent<Canvas>();
                SceneNode& playNode = canvasNode.CreateChild("Tap to play");
                UiRect& rect = playNode.AddComponent<UiRect>();
                rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
                rect.sizeDelta = {600, 200};
                playNode.AddComponent<UiImage>();
                MainMenuUI& menu = canvasNode.AddComponent<MainMenuUI>();
                // The menu raises its states on the event the climb listens to, which is how the
                // recorder comes to hold MainMenu as its first entry.
                menu._gameStateEvent = climb.stateEvent;
                UiButton& button = playNode.AddComponent<UiButton>();
                button.onClick.Add(menu, &MainMenuUI::OnTapToPlay);
                // Set while the scene is being built, so play can be used only after the load has
                // run.
                play = playNode;
            });
        world.Step();
        Tap(*play);
        play->SetActive(false);  // the menu screen hides its control once play begins
        world.StepFor(2.6f);     // the camera's intro flight
    }
    void Tap(const SceneNode& control) {
        // The centre is worked out once, before the press, so press and release hit the same point
        // even if the control moves in between.
        const Vec2 at = UiLayout::ScreenRectOf(control).center();
        world.PointerDown(at);
        world.Step();
        world.PointerUp(at);
        world.Step();
    }
    // Drags in two equal halves, with a step after each event. Stroke(500) presses at x 360, moves
    // to 610 and releases at 860; a negative dx goes left.
    void Stroke(float dx) {
        world.PointerDown({360, 700});
        world.Step();
        world.PointerMove({360 + dx / 2, 700});
        world.Step();
        world.PointerUp({360 + dx, 700});
        world.StepFor(0.3f);
    }
    void Jump() {
        // A failed ASSERT leaves only Jump, not the test that called it, so later checks still run
        // and may fail as well.
        ASSERT_TRUE(climb.jumpButton->activeInHierarchy());
        Tap(*climb.jumpButton);
        world.StepFor(ClimbScene::kMoveTime + 0.1f);
    }

    // Declared first and therefore destroyed last, after climb and play.
    TestWorld world{0.02f};
    ClimbScene climb;
    Ref<SceneNode> play;
};

TEST_F(ClimbE2ETest, TheFirstLevelIsClimbedWithTheTutorialAndCompletesThroughTheFinale) {
    Play(1);
    EXPECT_EQ(climb.player->GetPlayerState(), PlayerState::Running);
    EXPECT_TRUE(climb.swipeRightT->activeSelf());
    EXPECT_FALSE(climb.jumpButton->activeSelf());

    // The jump button was hidden a moment ago and Jump insists on seeing it, so this stroke must
    // also bring the button out.
    Stroke(500);
    Jump();
    EXPECT_TRUE(climb.swipeLeftT->activeSelf());
    Stroke(-500);
    Jump();
    Jump();  // the dome
    EXPECT_EQ(climb.playerAnim->lastTrigger(), "Climb");
    world.StepFor(2.1f);

    // Three jumps but two windows: the jump to the dome logs none.
    EXPECT_EQ(world.CountLogged("Window detected!"), 2);
    EXPECT_EQ(climb.recorder->states,
              (std::vector<GameState>{GameState::MainMenu, GameState::Gameplay,
                                      GameState::LevelComplete}));
    EXPECT_EQ(climb.player->GetPlayerState(), PlayerState::Complete);
    EXPECT_EQ(climb.queen->lastTrigger(), "Win");
    EXPECT_TRUE(climb.hearts->activeSelf());
    EXPECT_EQ(climb.attachment->attachmentType(), AttachmentType::Static);
    EXPECT_FALSE(world.Logged("", LogLevel::Error));
}

// Play builds the same sections for both levels, so the level number alone makes the difference
// between a guided and an unguided start.
TEST_F(ClimbE2ETest, AWrongTurnMakesThePlayerFallAndFailsTheLevel) {
    Play(2);
    EXPECT_TRUE(climb.jumpButton->activeSelf());  // no tutorial: the camera shows the button
    Stroke(-500);                                 // section 1 needs a right swipe
    Jump();
    world.StepFor(1.2f);

    EXPECT_EQ(world.CountLogged("Window detected!"), 0);
    EXPECT_EQ(
        climb.recorder->states,
        (std::vector<GameState>{GameState::MainMenu, GameState::Gameplay, GameState::LevelFail}));
    EXPECT_EQ(climb.player->GetPlayerState(), PlayerState::Fail);
    EXPECT_EQ(climb.attachment->attachmentType(), AttachmentType::Dynamic);
    EXPECT_FALSE(climb.camera->enabled());
    EXPECT_TRUE(climb.particles->activeSelf());
    EXPECT_FALSE(world.Logged("", LogLevel::Error));
}

}  // namespace
