/*
 * Runs the level flow from save file to scene and back. Rig creates the shared assets, loads a
 * scene whose manager turns the saved level number into one active child, and raises game states
 * that reach the responders through one listener. Completing a level advances the shared number
 * and saves it, failing leaves both alone, and either asks for a vibration pulse. A saved number
 * has to be in place before the scene is loaded, because the manager picks the level as it starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/vibration.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/object/errors.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/game_event.hpp"
#include "game/core/game_event_listener.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_state.hpp"
#include "game/core/generic_variable.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/lm_gameplay.hpp"
#include "game/flow/lm_level_complete.hpp"
#include "game/flow/lm_level_fail.hpp"
#include "game/flow/lm_main_menu.hpp"
#include "game/save/save_load.hpp"
#include "tests/support/test_world.hpp"

using engine::LogLevel;
using engine::PulseKind;
using engine::Scene;
using engine::SceneNode;
using engine::Vibration;
using testing_support::TestWorld;

namespace {

// The reference points at the variable instead of holding a constant, so components and test see
// the same number. The variable has to outlive the reference.
GenericReference<int> SharedRef(IntVariable& variable) {
    GenericReference<int> ref;
    ref.UseConstant = false;
    ref.Variable = &variable;
    return ref;
}

// Raises a state on the game-state event in its next frame, as the game's raisers do.
class Announcer : public engine::SceneComponent {
public:
    engine::Ref<GameEvent> event;
    std::optional<GameState> next;
    void OnFrame() override {
        if (!next) return;
        GameState state = *next;
        // Cleared before the raise, so that a responder that throws does not cause the same state
        // to be raised again in the next frame.
        next.reset();
        event->Raise(GameStatePayload(state));
    }
};

// The game scene's level flow in a fresh process: the shared assets, then a scene with `count`
// level children (the even ones authored active, the odd ones inactive), the manager, the
// analytics hook unless left out, and the four responders on the state event.
class Rig {
public:
    // A saved level number, as a previous process left it.
    void SaveLevel(int level) {
        // The value is written out first, then Reset drops the state in memory, so the scene load
        // has to take it from the file.
        SaveLoad::Save(SaveKeys::_level.Key, level);
        SaveLoad::SaveProgress();
        SaveLoad::Reset();
    }

    void LoadGameScene(int count, bool withHook = true) {
        world.Load("GameScene", [this, count, withHook](Scene& s) {
            SceneNode& container = s.CreateNode("Levels");
            // The mixed active flags make the manager prove both directions: it has to switch
            // levels on as well as off.
            for (int i = 0; i < count; ++i)
                container.CreateChild("Level" + std::to_string(i + 1)).SetActive(i % 2 == 0);
            if (withHook) s.CreateNode("Analytics").AddComponent<AnatylicsEventsManager>();
            SceneNode& flow = s.CreateNode("LevelFlow");
            LevelManager& manager = flow.AddComponent<LevelManager>();
            manager.Levels = &container;
            // _startLevel receives the level number, which keeps growing, and _currentLevel the
            // index of the active child: number 23 with 10 levels gives index 2.
            manager._startLevel = SharedRef(levelNumber);
            manager._currentLevel = SharedRef(levelIndex);
            auto& menu = flow.AddComponent<LMMainMenu>();
            auto& play = flow.AddComponent<LMGameplay>();
            auto& complete = flow.AddComponent<LMLevelComplete>();
            complete._startLevel = SharedRef(levelNumber);
            auto& fail = flow.AddComponent<LMLevelFail>();
            fail._startLevel = SharedRef(levelNumber);
            auto& listener = flow.AddComponent<GameEventListener>();
            listener.Event = &stateEvent;
            // The responders all hear every state, and each decides for itself whether to act on
            // it.
            listener.Response.Add(menu, &LMMainMenu::OnEventRaisedCallback);
            listener.Response.Add(play, &LMGameplay::OnEventRaisedCallback);
            listener.Response.Add(complete, &LMLevelComplete::OnEventRaisedCallback);
            listener.Response.Add(fail, &LMLevelFail::OnEventRaisedCallback);
            announcer = &flow.AddComponent<Announcer>();
            announcer->event = &stateEvent;
            levels = &container;
        });
        world.Step();
    }

    std::vector<bool> ActiveLevels() const {
        std::vector<bool> active;
        for (int i = 0; i < levels->childCount(); ++i)
            active.push_back(levels->GetChild(i).activeSelf());
        return active;
    }

    static std::string SaveFileText() {
        // The read waits until pending writes are done, or it could see an older save. A file that
        // yields no text counts as empty.
        engine::FileWriter::Wait();
        return engine::Files::ReadText(SaveLoad::GetPath()).value_or("");
    }

    // Raised outside a frame, so the responders have run when this returns and an exception would
    // reach the test. Announcer serves where the engine should catch and log it.
    void Raise(GameState state) { stateEvent.Raise(GameStatePayload(state)); }

    TestWorld world;
    GameEvent& stateEvent = engine::Assets::Create<GameEvent>("Event-GameState");
    IntVariable& levelNumber = engine::Assets::Create<IntVariable>("StartLevel", 1);
    IntVariable& levelIndex = engine::Assets::Create<IntVariable>("CurrentLevel", 1);
    SceneNode* levels = nullptr;
    Announcer* announcer = nullptr;
};

std::vector<bool> OnlyActive(int count, int index) {
    std::vector<bool> active(static_cast<std::size_t>(count), false);
    // The index has to lie in 0 to count - 1, as [] makes no check.
    active[static_cast<std::size_t>(index)] = true;
    return active;
}

TEST(LevelManagerTest, TheSavedLevelNumberSelectsTheOneActiveChild) {
    struct Case {
        std::optional<int> saved;
        int count;
        int level;
        int index;
    };
    // The index is level - 1 wrapped into 0 to count - 1. Level 23 of 10 gives 22 mod 10 = 2, and
    // level 0 gives -1, which wraps to 9. For INT_MIN the expected 1 is the wrapped remainder of
    // -2147483649, which holds only if the subtraction does not overflow an int.
    const Case cases[] = {
        {std::nullopt, 10, 1, 0},
        {10, 10, 10, 9},
        {11, 10, 11, 0},
        {23, 10, 23, 2},
        {std::nullopt, 1, 1, 0},
        {7, 1, 7, 0},
        {0, 10, 0, 9},
        {-1, 10, -1, 8},
        {-9, 10, -9, 0},
        {INT_MIN, 10, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + (c.saved ? std::to_string(*c.saved) : "nothing") + " of " +
                     std::to_string(c.count));
        Rig rig;
        if (c.saved) rig.SaveLevel(*c.saved);
        rig.LoadGameScene(c.count);
        EXPECT_EQ(rig.ActiveLevels(), OnlyActive(c.count, c.index));
        EXPECT_EQ(rig.levelNumber.Value(), c.level);
        EXPECT_EQ(rig.levelIndex.Value(), c.index);
        EXPECT_TRUE(GameManager::Instance().isPlaying);
        EXPECT_TRUE(Vibration::initialised());
        for (const auto& line : rig.world.log())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST(LevelManagerTest, AContainerWithNoLevelsIsAnErrorAndPublishesNothing) {
    Rig rig;
    rig.SaveLevel(4);
    // Neither the saved 4 nor a fresh start at 1 would give 7, so any write by the manager would
    // show.
    rig.levelNumber.SetValue(7);
    rig.levelIndex.SetValue(7);
    rig.LoadGameScene(0);
    EXPECT_TRUE(rig.world.Logged("LevelManager: the level container 'Levels' has no levels",
                                 LogLevel::Error));
    EXPECT_EQ(rig.levelNumber.Value(), 7);
    EXPECT_EQ(rig.levelIndex.Value(), 7);
    EXPECT_FALSE(GameManager::Instance().isPlaying);
}

TEST(LevelManagerTest, AfterDeleteProgressTheReloadedSceneStartsAtLevelOne) {
    Rig rig;
    rig.SaveLevel(5);
    rig.LoadGameScene(10);
    ASSERT_EQ(rig.levelNumber.Value(), 5);
    // No Reset follows, so after the delete the 5 may not linger in memory either, or the reload
    // would pick it up.
    SaveLoad::DeleteProgress();
    rig.LoadGameScene(10);
    EXPECT_EQ(rig.levelNumber.Value(), 1);
    EXPECT_EQ(rig.ActiveLevels(), OnlyActive(10, 0));
}

TEST(LevelFlowTest, CompletingALevelAdvancesSavesWritesAndGivesOneSuccessPulse) {
    Rig rig;
    Vibration::SetPhone(true);
    rig.LoadGameScene(10);
    rig.Raise(GameState::LevelComplete);
    EXPECT_EQ(rig.levelNumber.Value(), 2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 2);
    // The value is JSON text kept inside a JSON string, so its quotes carry backslashes. The raw
    // string literal matches them as they stand in the file.
    EXPECT_NE(Rig::SaveFileText().find(R"("_value": "{\"Value\":[2]}")"), std::string::npos);
    EXPECT_EQ(Vibration::count(PulseKind::Success).given, 1);
    // A request is counted even when no pulse is given, so zero requests is the stricter check.
    EXPECT_EQ(Vibration::count(PulseKind::Failure).requested, 0);

    rig.Raise(GameState::LevelComplete);
    EXPECT_EQ(rig.levelNumber.Value(), 3);
    EXPECT_NE(Rig::SaveFileText().find(R"("_value": "{\"Value\":[3]}")"), std::string::npos);
    EXPECT_EQ(Vibration::count(PulseKind::Success).given, 2);

    // The next load of the scene shows the next level.
    SaveLoad::Reset();
    rig.LoadGameScene(10);
    EXPECT_EQ(rig.ActiveLevels(), OnlyActive(10, 2));
}

TEST(LevelFlowTest, FailingALevelChangesNothingSavedAndGivesOneFailurePulse) {
    Rig rig;
    Vibration::SetPhone(true);
    rig.SaveLevel(3);
    rig.LoadGameScene(10);
    // Taken after the load, so that only a write caused by the failure could make a difference.
    std::string before = Rig::SaveFileText();
    rig.Raise(GameState::LevelFail);
    EXPECT_EQ(rig.levelNumber.Value(), 3);
    EXPECT_EQ(Rig::SaveFileText(), before);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).given, 1);
    EXPECT_EQ(Vibration::count(PulseKind::Success).requested, 0);
}

TEST(LevelFlowTest, OtherStatesLeaveTheLevelAndTheMotorAlone) {
    Rig rig;
    Vibration::SetPhone(true);
    rig.LoadGameScene(10);
    std::string before = Rig::SaveFileText();
    for (GameState s : {GameState::MainMenu, GameState::Gameplay, GameState::Pause})
        rig.Raise(s);
    EXPECT_EQ(rig.levelNumber.Value(), 1);
    EXPECT_EQ(Rig::SaveFileText(), before);
    EXPECT_EQ(Vibration::count(PulseKind::Success).requested, 0);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).requested, 0);
}

TEST(LevelFlowTest, MutedVibrationGivesNoPulseAndTheFlowIsOtherwiseTheSame) {
    Rig rig;
    Vibration::SetPhone(true);
    Vibration::SetMuted(true);
    rig.LoadGameScene(10);
    rig.Raise(GameState::LevelComplete);
    rig.Raise(GameState::LevelFail);
    // Completion took the level from 1 to 2, and the failure after it does not take it back.
    EXPECT_EQ(rig.levelNumber.Value(), 2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 2);
    EXPECT_EQ(Vibration::count(PulseKind::Success).requested, 1);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).requested, 1);
    EXPECT_EQ(Vibration::count(PulseKind::Success).given, 0);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).given, 0);
}

TEST(LevelFlowTest, AMissingAnalyticsHookFailsBeforeTheLevelAdvances) {
    Rig rig;
    Vibration::SetPhone(true);
    rig.LoadGameScene(10, false);
    EXPECT_TRUE(rig.world.Logged("LevelManager on 'LevelFlow' in OnStart", LogLevel::Error));

    // The raise happens in a component's frame, so the engine catches the exception and logs it
    // under Announcer. Level, save and pulse stay untouched because the missing hook fails ahead
    // of them.
    rig.announcer->next = GameState::LevelComplete;
    rig.world.Step();
    EXPECT_TRUE(rig.world.Logged("Announcer on 'LevelFlow' in OnFrame", LogLevel::Error));
    EXPECT_EQ(rig.levelNumber.Value(), 1);
    EXPECT_EQ(Rig::SaveFileText().find("Level\""), std::string::npos);
    EXPECT_EQ(Vibration::count(PulseKind::Success).requested, 0);
}

TEST(LevelFlowTest, TheIdleRespondersNeedAnElementZeroAndTheOthersAState) {
    Rig rig;
    rig.LoadGameScene(1);
    const Scene& scene = rig.world.scene();
    // The idle responders read element 0 without casting it, so an int passes, while a null or
    // empty array throws.
    for (IGenericCallback* idle : std::vector<IGenericCallback*>{
             scene.FindFirstOfType<LMMainMenu>(), scene.FindFirstOfType<LMGameplay>()}) {
        EXPECT_THROW(idle->OnEventRaisedCallback(nullptr), engine::NullReferenceError);
        EXPECT_THROW(idle->OnEventRaisedCallback(engine::MakeObjectArray({})), engine::IndexError);
        EXPECT_NO_THROW(idle->OnEventRaisedCallback(engine::MakeObjectArray({5})));
    }
    // These cast element 0 to the state payload before acting, so a plain int fails the cast.
    for (IGenericCallback* acting : std::vector<IGenericCallback*>{
             scene.FindFirstOfType<LMLevelComplete>(), scene.FindFirstOfType<LMLevelFail>()})
        EXPECT_THROW(acting->OnEventRaisedCallback(engine::MakeObjectArray({5})),
                     engine::InvalidCastError);
}

}  // namespace
