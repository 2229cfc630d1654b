/*
 * Plays out the end of a climb in a small scene and checks what follows once the holder reaches
 * the dome. A test builds the scene, jumps to the dome, then steps the world by 0.02 s while
 * recorded triggers, active flags and raised game states show how far the ending has run. Build
 * has to come before ReachTheDome, since the jump acts on the scene it loads. The last test loads
 * a scene of its own and covers the hearts switch alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "game/gameplay/hearts.hpp"
#include "game/gameplay/queen.hpp"
#include "tests/support/climb_scene.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::ClimbScene;
using testing_support::ClimbSetup;
using testing_support::TestWorld;

namespace {

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// A one-section castle whose dome is one jump away.
class FinaleTest : public ::testing::Test {
protected:
    void Build(float speed = 1) {
        world.Load("finale",
                   climb.Builder(ClimbSetup{.sections = {{}}, .startIndex = 0, .level = 2}));
        // The speed is set after the load, because the builder is what fills in climb.finale.
        climb.finale->speed = speed;
        world.StepFor(1);  // the rope settles
    }
    // Jumps and steps to the frame in which the holder reaches the dome.
    void ReachTheDome() {
        climb.holder->Jump();
        // Gives up after 100 steps, 2 s of game time. A failed ASSERT leaves only this helper, so
        // the calling test carries on.
        for (int i = 0; i < 100 && !climb.finale->isComplete; ++i)
            world.Step();
        ASSERT_TRUE(climb.finale->isComplete);
    }
    // Steps until `done` holds; returns the game time then.
    template <class F>
    float StepUntil(F done) {
        for (int i = 0; i < 500 && !done(); ++i)
            world.Step();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The loop gives up after 500 steps, 10 s of game time.
        EXPECT_TRUE(done());
        return Time::time();
    }
    std::vector<GameState> States() { return climb.recorder->states; }

    TestWorld world{0.02f};
    ClimbScene climb;
};

TEST_F(FinaleTest, ClimbAtTheDomeThenTheQueenWinsAndTheLevelCompletes) {
    Build();
    ReachTheDome();
    const float reached = Time::time();
    EXPECT_EQ(climb.playerAnim->lastTrigger(), "Climb");
    EXPECT_TRUE(climb.finale->changeLength);
    EXPECT_TRUE(climb.queen->triggerHistory().empty());
    EXPECT_TRUE(climb.queenSprite->activeSelf());

    const float won = StepUntil([&] { return !climb.queen->triggerHistory().empty(); });
    // The pull lasts 1.5 s. With 0.02 s steps the win may show a frame late, hence the tolerance
    // of 0.03 s.
    EXPECT_NEAR(won - reached, 1.5f, 0.03f);
    EXPECT_EQ(climb.queen->triggerHistory(), std::vector<std::string>{"Win"});
    EXPECT_FALSE(climb.queenSprite->activeSelf());
    EXPECT_FALSE(climb.finale->changeLength);
    EXPECT_FALSE(climb.hearts->activeSelf());
    EXPECT_TRUE(States().empty());

    const float completed = StepUntil([&] { return !States().empty(); });
    // Each wait ends on the first frame at or after its time, so allow a frame per wait.
    EXPECT_NEAR(completed - won, 0.4f, 0.03f);
    EXPECT_NEAR(completed - reached, 1.9f, 0.05f);
    EXPECT_EQ(States(), std::vector<GameState>{GameState::LevelComplete});
    EXPECT_EQ(climb.playerAnim->lastTrigger(), "Idle");
    EXPECT_TRUE(climb.hearts->activeSelf());
    EXPECT_EQ(climb.player->GetPlayerState(), PlayerState::Complete);
}

TEST_F(FinaleTest, TheRopeShortensBySpeedTimesOneAndAHalfSecondsAndPullsThePlayerUp) {
    for (float speed : {1.0f, 0.5f}) {
        // A fresh ClimbScene drops what the previous pass left, so the rope and body below have to
        // be looked up after Build.
        climb = ClimbScene{};
        Build(speed);
        const float before = climb.rope->restLength;
        SceneNode& body = climb.player->node();
        ReachTheDome();
        const float bodyBefore = body.position().y;
        world.StepFor(2.5f);
        EXPECT_NEAR(before - climb.rope->restLength, 1.5f * speed, 0.05f) << speed;
        EXPECT_GT(body.position().y, bodyBefore + 0.5f * speed) << speed;
    }
}

TEST_F(FinaleTest, ASecondLevelCompleteDuringOrAfterTheFinaleDoesNothing) {
    Build();
    ReachTheDome();
    // 0.5 s falls within the 1.5 s pull, so the first extra call meets a running finale. By the
    // second call 2.5 s have gone, past the end at 1.9 s.
    world.StepFor(0.5f);
    climb.finale->LevelComplete();
    world.StepFor(2);
    climb.finale->LevelComplete();
    world.StepFor(2);
    EXPECT_EQ(States(), std::vector<GameState>{GameState::LevelComplete});
    EXPECT_EQ(Count(climb.playerAnim->triggerHistory(), "Climb"), 1);
    EXPECT_EQ(Count(climb.queen->triggerHistory(), "Win"), 1);
}

TEST_F(FinaleTest, AQueenDisabledBeforeTheEndDoesNotReact) {
    Build();
    climb.queen->node().GetComponent<Queen>()->SetEnabled(false);
    ReachTheDome();
    world.StepFor(2.5f);
    // The level completes without the queen's reaction; only her trigger and the hiding of her
    // sprite are missing.
    EXPECT_EQ(States(), std::vector<GameState>{GameState::LevelComplete});
    EXPECT_TRUE(climb.queen->triggerHistory().empty());
    EXPECT_TRUE(climb.queenSprite->activeSelf());
}

TEST_F(FinaleTest, HoldingAShowsTheParticlesInPlaceOfTheHearts) {
    Ref<Hearts> hearts;
    world.Load("hearts", [&](Scene& s) {
        SceneNode& root = s.CreateNode("Hearts switch");
        hearts = root.AddComponent<Hearts>();
        hearts->hearts = root.CreateChild("Hearts");
        SceneNode& p = root.CreateChild("Particles");
        p.SetActive(false);
        hearts->partilces = p;
    });
    world.Step(3);
    EXPECT_TRUE(hearts->hearts->activeSelf());
    // Another key comes first, to show that the switch answers to 'a' and not to just any key.
    Input::PressKey(Key::Char, 'b');
    world.Step();
    EXPECT_TRUE(hearts->hearts->activeSelf());
    Input::PressKey(Key::Char, 'a');
    world.Step();
    EXPECT_FALSE(hearts->hearts->activeSelf());
    EXPECT_TRUE(hearts->partilces->activeSelf());
    // Letting go does not switch back.
    Input::ReleaseKey(Key::Char, 'a');
    world.Step();
    EXPECT_FALSE(hearts->hearts->activeSelf());
}

}  // namespace
