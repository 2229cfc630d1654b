/*
 * Checks how a game state becomes a player state, who is told of it and in what order, and how a
 * ragdoll is set up on a humanoid. Raise sends a payload through the GameEventListener to the
 * PlayerController, whose state write calls the subscribed StateListeners. Each listener appends
 * to the shared list, which the tests compare whole, so that an extra, lost or misplaced call
 * fails. Build has to run before Raise, because it both binds the player to the event and lets the
 * listeners subscribe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/humanoid_rig.hpp"
#include "engine/anim/ragdoll.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_state.hpp"
#include "game/gameplay/create_ragdoll.hpp"
#include "game/gameplay/player_controller.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A single list keeps the order of calls between listeners, which one list per listener would
// lose. It lives as long as the test program, so SetUp empties it.
std::vector<std::string> heard;

// Listens to the player-state and camera-move signals, noting each call in one shared record.
class StateListener : public SceneComponent {
public:
    std::string label;
    void OnStart() override {
        PlayerMovement::OnPlayerStateChange.Subscribe(*this, &StateListener::OnState);
        GameEvents::OnCameraMove.Subscribe(*this, &StateListener::OnCameraMove);
    }
    // The signals belong to no scene and outlive the listener, so each subscription made in
    // OnStart is undone here; otherwise a later test would call into a destroyed component.
    void OnDestroyed() override {
        PlayerMovement::OnPlayerStateChange.Unsubscribe(*this, &StateListener::OnState);
        GameEvents::OnCameraMove.Unsubscribe(*this, &StateListener::OnCameraMove);
    }
    void OnState(PlayerState s) {
        // The state is noted as its number, so "l0:1" means that listener l0 heard Running.
        heard.push_back(label + ":" + std::to_string(static_cast<int>(s)));
    }
    void OnCameraMove() { heard.push_back(label + ":camera"); }
};

class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        stateEvent = Assets::Create<GameEvent>("GameStateEvent");
    }
    // The player bound to the game-state event, and `listeners` signal listeners.
    void Build(int listeners) {
        world.Load("player", [=, this](Scene& s) {
            SceneNode& p = s.CreateNode("Player");
            player = p.AddComponent<PlayerController>();
            GameEventListener& l = p.AddComponent<GameEventListener>();
            l.Event = stateEvent;
            l.Response.Add(*player, &PlayerController::OnEventRaisedCallback);
            for (int i = 0; i < listeners; ++i)
                s.CreateNode("L").AddComponent<StateListener>().label = "l" + std::to_string(i);
        });
        // The listeners subscribe in OnStart, so a frame has to run before anything is raised.
        world.Step();
    }
    void Raise(GameState state) { stateEvent->Raise(GameStatePayload(state)); }

    TestWorld world;
    Ref<GameEvent> stateEvent;
    Ref<PlayerController> player;
};

TEST_F(PlayerStateTest, GameplaySetsRunningTellsEveryListenerAndThenMovesTheCamera) {
    Build(2);
    Raise(GameState::Gameplay);
    EXPECT_EQ(player->GetPlayerState(), PlayerState::Running);
    // Both listeners hear the state before either hears the camera signal, so a camera handler can
    // count on every state handler having run.
    EXPECT_EQ(heard, (std::vector<std::string>{"l0:1", "l1:1", "l0:camera", "l1:camera"}));
}

TEST_F(PlayerStateTest, EachGameStateMapsToItsPlayerStateAndPauseChangesNothing) {
    struct Case {
        GameState game;
        PlayerState expected;
        // These states send the state signal alone; the camera signal that follows Gameplay must
        // be absent.
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {GameState::MainMenu, PlayerState::MainMenu, {"l0:0"}},
        {GameState::LevelComplete, PlayerState::Complete, {"l0:4"}},
        {GameState::LevelFail, PlayerState::Fail, {"l0:5"}},
        {GameState::Pause, PlayerState::FinalMomentum, {}},
    };
    Build(1);
    // Starting each round from the same unmapped value makes any write visible: Pause has to leave
    // FinalMomentum in place and call nobody.
    for (const Case& c : cases) {
        player->playerState = PlayerState::FinalMomentum;  // a value no game state maps to
        heard.clear();
        Raise(c.game);
        EXPECT_EQ(player->GetPlayerState(), c.expected) << static_cast<int>(c.game);
        EXPECT_EQ(heard, c.calls) << static_cast<int>(c.game);
    }
}

TEST_F(PlayerStateTest, EveryWriteIsAnnouncedEvenWithoutAChange) {
    Build(1);
    Raise(GameState::LevelComplete);
    Raise(GameState::LevelComplete);
    // A repeated state is announced again, so a listener cannot take a call as proof that the
    // value changed.
    EXPECT_EQ(heard, (std::vector<std::string>{"l0:4", "l0:4"}));
}

TEST_F(PlayerStateTest, WithNoListenerAWriteOnlyStoresTheValue) {
    Build(0);
    player->SetPlayerState(PlayerState::Fail);
    EXPECT_EQ(player->GetPlayerState(), PlayerState::Fail);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlayerStateTest, AMalformedPayloadEndsTheResponseWithAnErrorAndLeavesTheState) {
    Build(1);
    // The payload carries a text where a GameState is expected. The failed cast comes out of Raise
    // to the caller, and it has to happen before the write, since the state is neither stored nor
    // announced.
    EXPECT_THROW(stateEvent->Raise(MakeObjectArray({std::any(std::string("Gameplay"))})),
                 InvalidCastError);
    EXPECT_EQ(player->GetPlayerState(), PlayerState::MainMenu);
    EXPECT_TRUE(heard.empty());
}

// Starts right after the components before it on its node, in the same frame, and notes whether
// the set-up component is still there.
class SetUpWatcher : public SceneComponent {
public:
    bool setUpStillThere = true;
    void OnStart() override { setUpStillThere = node().GetComponent<CreateRagdoll>() != nullptr; }
};

TEST_F(PlayerStateTest, CreateRagdollGivesTheHumanoidALimbPerBoneAndRemovesItselfAtOnce) {
    Ref<SceneNode> character;
    Ref<SceneNode> statue;
    Ref<SetUpWatcher> watcher;
    world.Load("ragdoll", [&](Scene& s) {
        SceneNode& c = s.CreateNode("Character");
        BuildHumanoidSkeleton(c);
        c.AddComponent<Animator>();
        c.AddComponent<CreateRagdoll>();
        // The order of adding matters: the watcher starts after CreateRagdoll, and placed before
        // it would still find the component there.
        watcher = c.AddComponent<SetUpWatcher>();
        character = c;
        // Without an animator there are no bones to read: an error, and no ragdoll.
        SceneNode& st = s.CreateNode("Statue");
        BuildHumanoidSkeleton(st);
        st.AddComponent<CreateRagdoll>();
        statue = st;
    });
    world.Step();
    const Ragdoll* ragdoll = character->GetComponent<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    // One body per humanoid bone, so a bone the set-up misses or doubles changes the count.
    EXPECT_EQ(ragdoll->bodies().size(), static_cast<std::size_t>(kHumanoidBoneCount));
    // The new ragdoll is not limp yet; building the bodies must not make the character collapse.
    EXPECT_FALSE(ragdoll->limp());
    EXPECT_EQ(character->GetComponent<CreateRagdoll>(), nullptr);
    // The check after the step would also pass if the removal waited for the end of the frame; the
    // watcher looks within that frame and so proves it is immediate.
    EXPECT_FALSE(watcher->setUpStillThere);
    EXPECT_EQ(statue->GetComponent<Ragdoll>(), nullptr);
    EXPECT_TRUE(world.Logged("'Statue'", LogLevel::Error));
}

}  // namespace
