/*
 * Drives a small scene through game-state announcements and checks what the responders do to the
 * panels, the confetti, the level label and the shared state variable. StateFlowTest::SetUp builds
 * the scene and binds the responders to one GameEvent in a fixed order, the variable writer first
 * and LastResponder last. Tests announce through the game's own components or directly through
 * Announce, then step the world where a delay has to pass. The closing test needs no scene and
 * looks at the payload arrays alone.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/errors.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/game_state.hpp"
#include "game/core/generic_variable.hpp"
#include "game/flow/gameplay.hpp"
#include "game/flow/main_menu_ui.hpp"
#include "game/flow/um_gameplay.hpp"
#include "game/flow/um_level_complete.hpp"
#include "game/flow/um_level_fail.hpp"
#include "game/flow/um_main_menu.hpp"
#include "game/flow/update_game_state_variable.hpp"
#include "game/flow/vfxm_level_complete.hpp"
#include "tests/support/test_world.hpp"

using engine::Scene;
using engine::SceneNode;
using testing_support::TestWorld;

namespace {

// Stands in for a responder of another subsystem bound last in the same response list: it
// records the state it was given and what the shared variable read at that moment.
class LastResponder : public engine::SceneComponent {
public:
    GameStateVariable* variable = nullptr;
    std::vector<std::pair<GameState, GameState>> seen;
    void OnEventRaisedCallback(engine::ObjectArray param) {
        // The payload and the variable are read in the same call, so the pair tells whether the
        // variable writer had already run. A payload that cannot be read throws here before an
        // entry is added.
        seen.emplace_back(ReadGameState(param), variable->Value());
    }
};

// A small authored game: four panels, the level label, confetti, every screen responder bound
// to one game-state event, the level number shared through one variable.
class StateFlowTest : public ::testing::Test {
protected:
    // EndScreenTimings calls this again inside one test, so it must be repeatable: the event and
    // the variables are created once as members, while nodes and components are built anew and the
    // pointers below are reassigned.
    void SetUp() override {
        // The variable is created with 1, so a label reading 7 proves that the text comes from the
        // shared variable's present value.
        level.SetValue(7);
        world.Load("flow", [this](Scene& s) {
            menuPanel = &s.CreateNode("MainMenuPanel");
            gamePanel = &s.CreateNode("GameplayPanel");
            // The menu panel alone stays active, which gives the starting pattern true, false,
            // false, false in Panels().
            gamePanel->SetActive(false);
            label = &gamePanel->CreateChild("LevelLabel").AddComponent<engine::UiText>();
            completePanel = &s.CreateNode("LevelCompletePanel");
            completePanel->SetActive(false);
            failPanel = &s.CreateNode("LevelFailPanel");
            failPanel->SetActive(false);
            confetti = &s.CreateNode("Confetti").AddComponent<engine::ParticleEffect>();

            managers = &s.CreateNode("Managers");
            auto& variableWriter = managers->AddComponent<UpdateGameStateVariable>();
            // With UseConstant off the reference works on the shared variable, the same object
            // that LastResponder samples.
            variableWriter._gameState.UseConstant = false;
            variableWriter._gameState.Variable = &state;
            auto& vfx = managers->AddComponent<VFXMLevelComplete>();
            vfx._levelComplete.Confetti = confetti;
            auto& menu = managers->AddComponent<UMMainMenu>();
            menu._mainMenu.Panel = menuPanel;
            auto& game = managers->AddComponent<UMGameplay>();
            game._startLevel.UseConstant = false;
            game._startLevel.Variable = &level;
            game._gameplay.levelNumber = label;
            game._gameplay.Panel = gamePanel;
            complete = &managers->AddComponent<UMLevelComplete>();
            complete->_levelComplete.Panel = completePanel;
            fail = &managers->AddComponent<UMLevelFail>();
            fail->_levelFail.Panel = failPanel;
            last = &managers->AddComponent<LastResponder>();
            last->variable = &state;

            auto& listener = managers->AddComponent<GameEventListener>();
            // The order of the Add calls matters: responders bound after the variable writer
            // already find the new state in the variable. Moving the writer down would break the
            // pair that TapToPlay expects from LastResponder.
            listener.Event = &event;
            listener.Response.Add(variableWriter, &UpdateGameStateVariable::OnEventRaisedCallback);
            listener.Response.Add(vfx, &VFXMLevelComplete::OnEventRaisedCallback);
            listener.Response.Add(menu, &UMMainMenu::OnEventRaisedCallback);
            listener.Response.Add(game, &UMGameplay::OnEventRaisedCallback);
            listener.Response.Add(*complete, &UMLevelComplete::OnEventRaisedCallback);
            listener.Response.Add(*fail, &UMLevelFail::OnEventRaisedCallback);
            listener.Response.Add(*last, &LastResponder::OnEventRaisedCallback);

            // This component and MainMenuUI are the raising side: they hold the event itself and
            // are not in the listener's response list.
            managers->AddComponent<gameplay>()._gameStateEvent = &event;
            mainMenu = &s.CreateNode("MainMenu").AddComponent<MainMenuUI>();
            mainMenu->_gameStateEvent = &event;
        });
    }

    // Wraps the state in a payload of its own. The responders have run by the time this returns,
    // so a test may check immediate effects without a step.
    void Announce(GameState s) { event.Raise(GameStatePayload(s)); }

    // The order is menu, gameplay, complete, fail; the expected vectors in the tests rely on it.
    std::vector<bool> Panels() const {
        return {menuPanel->activeSelf(), gamePanel->activeSelf(), completePanel->activeSelf(),
                failPanel->activeSelf()};
    }

    // Members are initialised in declaration order, so the world exists before the assets below
    // are created, and the assets exist before SetUp binds anything to them.
    TestWorld world{0.05f};
    GameEvent& event = engine::Assets::Create<GameEvent>("Event-GameState");
    GameStateVariable& state = engine::Assets::Create<GameStateVariable>("Variable-GameState");
    IntVariable& level = engine::Assets::Create<IntVariable>("Variable-Int", 1);
    SceneNode* managers = nullptr;
    SceneNode *menuPanel = nullptr, *gamePanel = nullptr, *completePanel = nullptr,
              *failPanel = nullptr;
    engine::UiText* label = nullptr;
    engine::ParticleEffect* confetti = nullptr;
    UMLevelComplete* complete = nullptr;
    UMLevelFail* fail = nullptr;
    LastResponder* last = nullptr;
    MainMenuUI* mainMenu = nullptr;
};

TEST_F(StateFlowTest, SceneCreationAnnouncesMainMenu) {
    // The test raises nothing itself: the one recorded announcement came from the scene's own
    // components during SetUp.
    EXPECT_EQ(state.Value(), GameState::MainMenu);
    ASSERT_EQ(last->seen.size(), 1u);
    EXPECT_EQ(last->seen[0].first, GameState::MainMenu);
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(StateFlowTest, TapToPlayActsThroughEveryResponderBeforeReturning) {
    mainMenu->OnTapToPlay();
    EXPECT_EQ(state.Value(), GameState::Gameplay);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(label->text, "Level :7");
    // Bound after the variable writer, the last responder already reads the new state.
    ASSERT_EQ(last->seen.size(), 2u);
    // Entry 0 is the MainMenu announcement from the load, so the tap is entry 1.
    EXPECT_EQ(last->seen[1], std::make_pair(GameState::Gameplay, GameState::Gameplay));
}

TEST_F(StateFlowTest, LevelCompletePlaysConfettiAtOnceAndShowsThePanelAfterItsDelay) {
    mainMenu->OnTapToPlay();
    gameplay::instance->LevelComplete();
    EXPECT_TRUE(confetti->isPlaying());
    // The gameplay panel goes at once while the complete panel is still waiting, so for a while no
    // panel is shown.
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false}));
    // The two steps bracket the delay: still hidden after 1.4 seconds, shown once 1.6 have passed.
    world.StepFor(1.4f);
    EXPECT_FALSE(completePanel->activeSelf());
    world.StepFor(0.2f);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, true, false}));
    // Announcing the same state again replays the confetti, hence a play count of 2, and leaves
    // the variable as it was.
    gameplay::instance->LevelComplete();
    EXPECT_EQ(confetti->playCount(), 2);
    EXPECT_EQ(state.Value(), GameState::LevelComplete);
}

// The end screens' timings, the same for both: each case announces, steps and checks the panel.
TEST_F(StateFlowTest, EndScreenTimings) {
    // Read through the fixture each time: every SetUp builds new responders and panels.
    struct Screen {
        const char* name;
        GameState own;
        std::function<void(float)> setDelay;
        std::function<SceneNode*()> panel;
    };
    const std::vector<Screen> screens = {
        {"complete", GameState::LevelComplete,
         [this](float d) { complete->_levelComplete.delay = d; }, [this] { return completePanel; }},
        {"fail", GameState::LevelFail, [this](float d) { fail->_levelFail.delay = d; },
         [this] { return failPanel; }},
    };
    auto shown = [](const Screen& screen) { return screen.panel()->activeSelf(); };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        SetUp();  // a fresh scene load: a new responder with no routine yet
        // The delay is changed after the load and before the announcement that starts the wait.
        screen.setDelay(0);
        Announce(screen.own);
        EXPECT_FALSE(shown(screen)) << "zero delay still waits one routine step";
        world.Step(1);
        EXPECT_TRUE(shown(screen));

        // The first announcement starts a wait and the repeat at 0.5 seconds shows the panel
        // without waiting for its end. Gameplay then hides it. Another 1.5 seconds bring the total
        // to 2.0, past the delay, yet the panel stays hidden, and from then on a further
        // announcement has no effect on this responder.
        SetUp();
        Announce(screen.own);
        world.StepFor(0.5f);
        Announce(screen.own);
        EXPECT_TRUE(shown(screen)) << "a second announcement shows it at once";
        Announce(GameState::Gameplay);
        world.StepFor(1.5f);
        EXPECT_FALSE(shown(screen)) << "the first wait ends without showing it";
        Announce(screen.own);
        world.StepFor(2.0f);
        EXPECT_FALSE(shown(screen)) << "a finished routine shows nothing again";

        // Here the state is announced once before Gameplay follows. Leaving the state does not
        // cancel the wait, so the panel still appears when the delay is over, unlike in the case
        // above where the repeat had already used it up.
        SetUp();
        Announce(screen.own);
        Announce(GameState::Gameplay);
        EXPECT_FALSE(shown(screen));
        world.StepFor(1.6f);
        EXPECT_TRUE(shown(screen)) << "a pending routine still shows it";
    }
}

TEST_F(StateFlowTest, PauseHidesEveryPanelAndOnlySetsTheVariable) {
    mainMenu->OnTapToPlay();
    // Taken after the tap has written the level text, so the later comparison would notice a
    // rewrite caused by the pause.
    const std::string labelBefore = label->text;
    // Both end panels are switched on by hand, since a check that they get hidden would mean
    // nothing while they are still off.
    completePanel->SetActive(true);
    failPanel->SetActive(true);
    Announce(GameState::Pause);
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(state.Value(), GameState::Pause);
    EXPECT_EQ(confetti->playCount(), 0);
    EXPECT_EQ(label->text, labelBefore);
}

TEST_F(StateFlowTest, MalformedPayloadFailsInEveryResponderBeforeItActs) {
    // EXPECT_THROW needs its exception type at compile time, so each payload brings a function
    // that runs the given call and expects its particular error.
    struct Payload {
        const char* name;
        engine::ObjectArray array;
        std::function<void(const std::function<void()>&)> expectError;
    };
    // The three fail at successive stages: no array at all, an array without an element 0, and an
    // element 0 of the wrong type. std::any(2) holds an int, and std::any does not convert it to
    // the enum.
    const std::vector<Payload> payloads = {
        {"missing", nullptr, [](const auto& f) { EXPECT_THROW(f(), engine::NullReferenceError); }},
        {"empty", engine::MakeObjectArray({}),
         [](const auto& f) { EXPECT_THROW(f(), engine::IndexError); }},
        {"not a state", engine::MakeObjectArray({std::any(2)}),
         [](const auto& f) { EXPECT_THROW(f(), engine::InvalidCastError); }},
    };
    std::vector<IGenericCallback*> responders;
    managers->GetComponentsInChildren(responders);
    // These are the variable writer, the confetti responder and the four panel responders.
    // LastResponder does not derive from IGenericCallback, so it is not in the list.
    ASSERT_EQ(responders.size(), 6u);
    for (const Payload& p : payloads) {
        SCOPED_TRACE(p.name);
        for (IGenericCallback* r : responders)
            p.expectError([&] { r->OnEventRaisedCallback(p.array); });
        // Raised through the event, the failure reaches the raiser as a RuntimeError for all three
        // payloads.
        EXPECT_THROW(event.Raise(p.array), engine::RuntimeError);
    }
    // Everything is as the load left it. LastResponder still has its single entry, so none of the
    // three bad raises was recorded there.
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(state.Value(), GameState::MainMenu);
    EXPECT_EQ(last->seen.size(), 1u);
}

}  // namespace

// Each payload is an array no party holds: one kept from an earlier raise is never reused, nor
// changed, and what a party did to one it dropped does not reach the next.
TEST(GameStatePayloadTest, EveryPayloadIsAnArrayOfItsOwnHoldingOnlyItsState) {
    engine::ObjectArray kept = GameStatePayload(GameState::LevelComplete);
    engine::ObjectArray next = GameStatePayload(GameState::MainMenu);
    // Both arrays are alive at this point, so differing pointers really mean two arrays and not
    // one address used twice.
    EXPECT_NE(next.get(), kept.get());
    EXPECT_EQ(engine::Unbox<GameState>(kept, 0), GameState::LevelComplete);
    EXPECT_EQ(engine::Unbox<GameState>(next, 0), GameState::MainMenu);
    // Spoils the array and then lets go of it. If it were recycled, the next payload would arrive
    // with the extra 7, which the size check below would catch.
    next->push_back(std::any(7));
    next.reset();
    engine::ObjectArray after = GameStatePayload(GameState::Gameplay);
    ASSERT_EQ(after->size(), 1u);
    EXPECT_EQ(engine::Unbox<GameState>(after, 0), GameState::Gameplay);
    // The array kept from the start still holds its first state after two later payloads were
    // made.
    EXPECT_EQ(engine::Unbox<GameState>(kept, 0), GameState::LevelComplete);
}
