/*
 * Steps scenes that hold a TimedActivator and checks when its entries take effect and on what. The
 * scene builder adds the entries, each with a target, an operation name, an action and a delay in
 * seconds, and the waits run as the world is stepped. A Call entry finds its method by the name a
 * component offers, as Door does here and the game's own components do. The last test calls
 * LoadScene directly, without an activator.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/event_data.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/gameplay.hpp"
#include "game/flow/load_scene.hpp"
#include "game/flow/main_menu_ui.hpp"
#include "game/flow/timed_activator.hpp"
#include "tests/support/test_world.hpp"

using engine::Scene;
using engine::SceneNode;
using testing_support::TestWorld;
using Action = TimedActivator::Action;

namespace {

// Offers "Open" by name and counts the calls.
class Door : public engine::SceneComponent {
public:
    int opened = 0;
    void Open() { ++opened; }

    // An entry's text has to match the name given here. The table is static, so the span handed
    // out below stays valid whatever happens to the component.
    static constexpr engine::Operation kOperations[] = {engine::Offer<&Door::Open>("Open")};
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};

class TimedActionsTest : public ::testing::Test {
protected:
    TestWorld world{0.05f};
    TimedActivator* activator = nullptr;
};

TEST_F(TimedActionsTest, EntriesRunSideBySideFromTheStartMoment) {
    SceneNode *a = nullptr, *b = nullptr;
    world.Load("timed", [&](Scene& s) {
        a = &s.CreateNode("a");
        a->SetActive(false);
        b = &s.CreateNode("b");
        activator = &s.CreateNode("activator").AddComponent<TimedActivator>();
        activator->AddEntry({a, "", Action::Activate, 1.0f});
        activator->AddEntry({b, "", Action::Deactivate, 0.0f});
    });
    world.Step(1);  // start moment
    // A delay of 0 is not carried out in the start moment itself; the change comes with the
    // following step.
    EXPECT_TRUE(b->activeSelf());
    world.Step(1);
    EXPECT_FALSE(b->activeSelf());
    // The waits run at the same time: 0.8 seconds more is still short of the 1.0 set for a, and
    // another 0.3 goes past it.
    world.StepFor(0.8f);
    EXPECT_FALSE(a->activeSelf());
    world.StepFor(0.3f);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(TimedActionsTest, EntriesAreReadWhenTheyComeDueAndLateEntriesAreIgnored) {
    SceneNode *first = nullptr, *second = nullptr, *late = nullptr;
    world.Load("timed", [&](Scene& s) {
        first = &s.CreateNode("first");
        second = &s.CreateNode("second");
        late = &s.CreateNode("late");
        activator = &s.CreateNode("activator").AddComponent<TimedActivator>();
        activator->AddEntry({first, "", Action::Deactivate, 0.5f});
    });
    world.Step(1);
    // The wait is already running when the target is swapped. The entry is read again when it
    // comes due, so second is switched off and first is left alone.
    activator->entries.entries[0].target = second;
    // Added after the start moment, this entry gets no wait of its own and is not carried out,
    // even with a delay of 0.
    activator->AddEntry({late, "", Action::Deactivate, 0.0f});
    world.StepFor(1.0f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(late->activeSelf());
}

TEST_F(TimedActionsTest, InactiveActivatorDropsItsRoutinesButNotItsDestroys) {
    SceneNode *shown = nullptr, *doomed = nullptr;
    world.Load("timed", [&](Scene& s) {
        shown = &s.CreateNode("shown");
        shown->SetActive(false);
        doomed = &s.CreateNode("doomed");
        activator = &s.CreateNode("activator").AddComponent<TimedActivator>();
        activator->AddEntry({shown, "", Action::Activate, 0.5f});
        activator->AddEntry({doomed, "", Action::Destroy, 0.5f});
    });
    // The reference turns empty once the node is destroyed, so the check at the end need not touch
    // the raw pointer, which dangles by then.
    engine::Ref<SceneNode> doomedRef(doomed);
    world.Step(1);
    // Switched off after the start moment, with both entries pending. The activation is lost with
    // its routine, while the destroy still happens on time.
    activator->node().SetActive(false);
    world.StepFor(1.0f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(doomedRef.empty());
}

TEST_F(TimedActionsTest, CallReachesTheNamedOperationOnEveryComponentOfTheNode) {
    Door *front = nullptr, *back = nullptr;
    world.Load("timed", [&](Scene& s) {
        SceneNode& n = s.CreateNode("door");
        front = &n.AddComponent<Door>();
        // A component of another type stands between the two doors, so the call has to pass over
        // it to reach the second one.
        n.AddComponent<LoadScene>();
        back = &n.AddComponent<Door>();
        activator = &s.CreateNode("activator").AddComponent<TimedActivator>();
        activator->AddEntry({&n, "Open", Action::Call, 0.2f});
        // This entry and the next both fail, one for lack of a receiver and one for lack of a
        // target. The final entry, due later, still opens both doors a second time, so each ends
        // at 2.
        activator->AddEntry({&n, "Slam", Action::Call, 0.2f});
        activator->AddEntry({nullptr, "Open", Action::Call, 0.2f});
        activator->AddEntry({&n, "Open", Action::Call, 0.4f});
    });
    world.StepFor(0.6f);
    EXPECT_EQ(front->opened, 2);  // the entry without a target fails alone
    EXPECT_EQ(back->opened, 2);
    EXPECT_TRUE(
        world.Logged("SendMessage Slam has no receiver on 'door'", engine::LogLevel::Error));
    EXPECT_TRUE(world.Logged("TimedActivator on 'activator'", engine::LogLevel::Error));
}

// The game's own operations are offered by name, so an authored Call reaches them.
TEST_F(TimedActionsTest, CallReachesTheGamesOperations) {
    engine::SceneManager::Register("GameScene", [](Scene& s) { s.CreateNode("game"); });
    GameEvent& stateEvent = engine::Assets::Create<GameEvent>("state");
    std::vector<GameState> announced;
    EventData heard("heard", stateEvent);
    world.Load("Menu", [&](Scene& s) {
        SceneNode& ui = s.CreateNode("ui");
        ui.AddComponent<MainMenuUI>()._gameStateEvent = stateEvent;
        ui.AddComponent<gameplay>()._gameStateEvent = stateEvent;
        ui.AddComponent<LoadScene>();
        heard.response.Add(ui, [&](const engine::ObjectArray& payload) {
            announced.push_back(ReadGameState(payload));
        });
        // Registered while the scene is being built, early enough to hear the MainMenu
        // announcement that the scene makes by itself.
        stateEvent.RegisterListener(heard);
        activator = &s.CreateNode("activator").AddComponent<TimedActivator>();
        activator->AddEntry({&ui, "OnTapToPlay", Action::Call, 0.1f});
        activator->AddEntry({&ui, "LevelFail", Action::Call, 0.1f});
        // Due later than the other two, so the Menu scene is still loaded when the announcements
        // are checked at 0.2 seconds.
        activator->AddEntry({&ui, "LoadGivenScene", Action::Call, 0.3f});
    });
    world.StepFor(0.2f);
    // No entry asks for MainMenu; it comes from the scene's start. The two calls share a delay of
    // 0.1 and arrive in the order they were added.
    EXPECT_EQ(announced, (std::vector<GameState>{GameState::MainMenu, GameState::Gameplay,
                                                 GameState::LevelFail}));
    world.StepFor(0.3f);
    EXPECT_EQ(world.scene().name(), "GameScene");
    EXPECT_FALSE(world.Logged("has no receiver", engine::LogLevel::Error));
}

TEST_F(TimedActionsTest, ReloadLevelLoadsTheLoadedSceneAgain) {
    int builds = 0;
    engine::SceneManager::Register("Menu", [](Scene&) {});  // build index 0, not loaded
    world.Load("Level", [&](Scene& s) {
        // A reload runs this builder again, so the count shows that the scene was built anew.
        ++builds;
        s.CreateNode("activator")
            .AddComponent<TimedActivator>()
            .AddEntry({nullptr, "", Action::ReloadLevel, 2.0f});
    });
    // 1.8 seconds fall short of the delay of 2.0 and the next 0.4 pass it. The rebuilt activator
    // starts a wait of its own, which is far from over when the test ends.
    world.StepFor(1.8f);
    EXPECT_EQ(builds, 1);
    world.StepFor(0.4f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.scene().name(), "Level");
}

TEST_F(TimedActionsTest, LoadGivenSceneLoadsTheNamedSceneOrKeepsTheCurrentOne) {
    engine::SceneManager::Register("GameScene", [](Scene& s) { s.CreateNode("game"); });
    LoadScene *lost = nullptr, *game = nullptr;
    world.Load("Menu", [&](Scene& s) {
        SceneNode& ui = s.CreateNode("ui");
        lost = &ui.AddComponent<LoadScene>();
        lost->sceneName = "Nowhere";
        // The name is left as it comes, and the final check expects it to lead to "GameScene".
        game = &ui.AddComponent<LoadScene>();
    });
    lost->LoadGivenScene();
    // A load that was asked for is looked at after the next step. The unknown name logs an error
    // and leaves the scene in place, so the pointer game is still good for the second call.
    world.Step(1);
    EXPECT_EQ(world.scene().name(), "Menu");
    EXPECT_TRUE(world.Logged("Nowhere", engine::LogLevel::Error));
    game->LoadGivenScene();
    world.Step(1);
    EXPECT_EQ(world.scene().name(), "GameScene");
}

}  // namespace
