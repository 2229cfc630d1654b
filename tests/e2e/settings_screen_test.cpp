#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/audio/wav.hpp"
#include "engine/device/screen.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "game/camera/simple_follow.hpp"
#include "game/core/authored_names.hpp"
#include "game/presentation/motion_preference.hpp"
#include "game/save/save_load.hpp"
#include "game/settings/level_number.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using engine::SceneNode;
using engine::Vec2;
using testing_support::TestWorld;

namespace {

const SaveKeys::Keys<engine::Vec3> kOffsetKey{"Camera_defaultOffset", engine::Vec3::Zero()};

const SceneNode* FindNode(const SceneNode& node, const std::string& name) {
    if (node.name == name && node.activeInHierarchy()) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (const SceneNode* found = FindNode(node.GetChild(i), name)) return found;
    return nullptr;
}

// The game scene as a player finds it, played through input scripts whose points are worked out
// from where the named controls are on the 720 x 1280 window.
class SettingsScreenE2E : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // Loads the game scene, as a new process of the game does.
    void Start() {
        RegisterGameScene(testing_support::ShippedLevels());
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        world.Step(3);
    }
    // A new process on the same data folder.
    void Restart() {
        world.Restart();
        Start();
    }

    const SceneNode* Find(const std::string& name) const {
        const engine::Scene& scene = world.scene();
        for (int i = 0; i < scene.rootCount(); ++i)
            if (const SceneNode* found = FindNode(scene.GetRoot(i), name)) return found;
        return nullptr;
    }
    // The script point (top-left origin) at the middle of the named control.
    Vec2 At(const std::string& name) const {
        const SceneNode* node = Find(name);
        EXPECT_NE(node, nullptr) << name << " is not on the screen";
        if (!node) return {};
        Vec2 c = engine::UiLayout::ScreenRectOf(*node).center();
        return {c.x, static_cast<float>(engine::Screen::height()) - c.y};
    }

    // Taps the named controls one after another, then lets the frames after the last one run.
    void TapEach(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Vec2 p = At(name);
            Play("0 tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n");
        }
    }
    // Plays a script from now; its times count from this call.
    void Play(const std::string& text) {
        world.Play(text);
        world.Step(3);
    }
    // The text of the named label, or "<missing>" when it is not on the screen.
    std::string Text(const std::string& name) const {
        const SceneNode* node = Find(name);
        const engine::UiText* label = node ? node->GetComponent<engine::UiText>() : nullptr;
        return label ? label->text : "<missing>";
    }
    std::string MenuLevel() const { return Text("Level number"); }
    // On the open camera panel: Pos Y is the second row, after the title; drags its slider from
    // the middle to the right end.
    void DragPosYToItsEnd() {
        const SceneNode* panel = Find("Camera panel");
        ASSERT_NE(panel, nullptr);
        const SceneNode& track = *FindNode(panel->GetChild(2), "Slider");
        engine::ScreenRect r = engine::UiLayout::ScreenRectOf(track);
        float y = static_cast<float>(engine::Screen::height()) - r.center().y;
        std::ostringstream stroke;
        stroke << "0 stroke " << r.center().x << " " << y << " " << r.max.x + 40 << " " << y
               << " 0.3\n";
        Play(stroke.str());
    }
    // The value label of the Pos Y row.
    std::string PosYValue() const {
        const SceneNode* panel = Find("Camera panel");
        const SceneNode* value = panel ? FindNode(panel->GetChild(2), "Value") : nullptr;
        return value ? value->GetComponent<engine::UiText>()->text : "<missing>";
    }
    int SavedLevel() const {
        SaveLoad::Reset();  // as the next process reads the file
        return SaveLoad::Fetch(SaveKeys::_level);
    }

    TestWorld world;
};

TEST_F(SettingsScreenE2E, ALevelTypedOnThePadOrTheKeyboardIsTheMenusLevelAfterClosing) {
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "number pad");
        SaveLoad::DeleteProgress();
        Restart();
        EXPECT_EQ(MenuLevel(), "Level 1");
        TapEach({"Settings button", "Key -"});
        EXPECT_EQ(Text("Level hint"), "Enter a whole number");
        TapEach({"Key DEL"});
        if (keyboard) {
            TapEach({"Level field"});
            Play("0 key 7\n");
        } else {
            TapEach({"Key 7"});
        }
        EXPECT_EQ(Text("Level hint"), "");
        TapEach({"CLOSE"});
        EXPECT_EQ(Find("Settings"), nullptr);
        EXPECT_EQ(MenuLevel(), "Level 7");
        EXPECT_EQ(SavedLevel(), 7);
    }
}

// The field saves on every keystroke, so under it the screen always says which level closing will
// start, beside the hint for an entry it refused.
TEST_F(SettingsScreenE2E, UnderTheFieldTheLevelThatClosingStartsIsAlwaysShown) {
    struct Step {
        std::vector<std::string> taps;
        const char* plays;
        const char* hint;
    };
    struct Case {
        const char* name;
        int saved;
        std::vector<Step> steps;
        const char* menuAfter;
    };
    const std::string nine(9, '9');
    const Case cases[] = {
        {"eleven 9s",
         4,
         {{{}, "Plays level 4", ""},
          {std::vector<std::string>(9, "Key 9"), "Plays level 999999999", ""},
          {{"Key 9", "Key 9"}, "Plays level 999999999", "Enter a whole number"}},
         "Level 999999999"},
        {"1 then DEL",
         4,
         {{{"Key 1", "Key DEL"}, "Plays level 1", "Enter a whole number"}},
         "Level 1"},
        {"a reset", 5, {{{"RESET PROGRESS", "YES"}, "Plays level 1", ""}}, "Level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoad::Save(SaveKeys::_level.Key, c.saved);
        SaveLoad::SaveProgress();
        Restart();
        TapEach({"Settings button"});
        for (const Step& step : c.steps) {
            TapEach(step.taps);
            EXPECT_EQ(Text("Plays level"), step.plays);
            EXPECT_EQ(Text("Level hint"), step.hint);
        }
        TapEach({"CLOSE"});
        EXPECT_EQ(MenuLevel(), c.menuAfter);
    }
}

TEST_F(SettingsScreenE2E, ResetProgressErasesOnlyAfterYes) {
    struct Case {
        const char* answer;
        const char* menuAfter;
        int savedAfter;
    };
    for (Case c : {Case{"YES", "Level 1", 1}, Case{"NO", "Level 5", 5}}) {
        SCOPED_TRACE(c.answer);
        SaveLoad::Save(SaveKeys::_level.Key, 5);
        SaveLoad::SaveProgress();
        Restart();
        EXPECT_EQ(MenuLevel(), "Level 5");
        TapEach({"Settings button", "RESET PROGRESS"});
        EXPECT_NE(Find("Confirm reset"), nullptr);
        EXPECT_EQ(SavedLevel(), 5);  // asking erased nothing
        TapEach({c.answer});
        EXPECT_EQ(Find("Confirm reset"), nullptr);
        TapEach({"CLOSE"});
        EXPECT_EQ(MenuLevel(), c.menuAfter);
        EXPECT_EQ(SavedLevel(), c.savedAfter);
    }
}

TEST_F(SettingsScreenE2E, WritesThatFailAreWarningsAndTheScreenKeepsWorking) {
    // Folders where the save file and the preference file belong: neither can be read or written.
    engine::FileWriter::Wait();  // the start's saves are done with the file
    for (const std::string& path : {SaveLoad::GetPath(), engine::DataFolder::File("prefs.json")}) {
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    }
    Restart();
    TapEach({"Settings button", "Vibration", "Key 7", "CLOSE"});
    EXPECT_TRUE(world.Logged("Save: progress not written", engine::LogLevel::Warning));
    EXPECT_TRUE(world.Logged("Preferences: not saved", engine::LogLevel::Warning));
    EXPECT_EQ(MenuLevel(), "Level 7");  // this run plays on with what it could not store
    TapEach({"Settings button"});
    const SceneNode* toggle = Find("Vibration");
    ASSERT_NE(toggle, nullptr);
    // What could not be stored holds for this run, and the reopened toggle says so.
    EXPECT_EQ(toggle->GetComponentInChildren<engine::UiText>()->text, "OFF");
    for (const auto& line : world.log())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(SettingsScreenE2E, APausedClimbsCameraMovesToTheNewOffsetOnlyAfterClosingAndKeepsIt) {
    TapEach({"Tap to play"});
    world.StepFor(3);  // the camera's intro flight
    const SceneNode& camera = world.scene().FindFirstOfType<engine::Camera>()->node();
    TapEach({"Pause"});
    EXPECT_EQ(engine::Time::timeScale(), 0);
    TapEach({"CAMERA"});
    const float before = camera.position().y;
    const float savedBefore = SaveLoad::Fetch(kOffsetKey).y;
    DragPosYToItsEnd();
    auto& follow = *engine::Assets::Find<SimpleFollow>("Camera-Follow");
    const float moved = follow.PosOffset().y;
    EXPECT_GT(moved, savedBefore + 1);
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey).y, moved);
    world.Step(30);
    EXPECT_EQ(camera.position().y, before);  // game time stands still

    TapEach({"BACK", "CLOSE"});
    EXPECT_EQ(engine::Time::timeScale(), 1);
    world.StepFor(2);
    EXPECT_GT(camera.position().y, before + 1);

    Restart();
    EXPECT_EQ(engine::Assets::Find<SimpleFollow>("Camera-Follow")->PosOffset().y, moved);
}

// Both resets put the camera back where the game was authored to put it, however many scenes
// were built since the player moved it.
TEST_F(SettingsScreenE2E, TheResetsPutTheAuthoredCameraBackAfterAnyNumberOfSceneLoads) {
    auto& follow = *engine::Assets::Find<SimpleFollow>("Camera-Follow");
    const engine::Vec3 authored = follow.PosOffset();
    struct Case {
        const char* name;
        std::vector<std::string> reset;  // taps from the settings list
    };
    for (const Case& c : {Case{"RESET CAMERA", {"CAMERA", "RESET CAMERA", "BACK"}},
                          Case{"RESET PROGRESS", {"RESET PROGRESS", "YES"}}}) {
        SCOPED_TRACE(c.name);
        TapEach({"Settings button", "CAMERA"});
        DragPosYToItsEnd();
        EXPECT_EQ(PosYValue(), "06.00");
        TapEach({"BACK", "CLOSE"});
        for (int reload = 0; reload < 2; ++reload)
            Start();  // scene loads in this process
        EXPECT_EQ(follow.PosOffset().y, 6);

        TapEach({"Settings button"});
        TapEach(c.reset);
        TapEach({"CLOSE"});
        EXPECT_EQ(follow.PosOffset(), authored);
        SaveLoad::Reset();  // as the next process reads the file
        EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), authored);
        TapEach({"Settings button", "CAMERA"});
        EXPECT_EQ(PosYValue(), "01.60");
        TapEach({"BACK", "CLOSE"});
    }
}

// The sound mute through the real game: a headless run mutes on the settings screen, and the
// next run, on the same data folder, is silent from start to end.
TEST_F(SettingsScreenE2E, AMuteChosenInOneRunSilencesTheWholeNextRun) {
    const std::string data = world.dataDir() + "/data";
    ASSERT_TRUE(engine::Files::CreateFolder(data));
    auto point = [](Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    const std::string settingsAt = point(At("Settings button"));
    TapEach({"Settings button"});
    std::ostringstream script;
    script << "0.5 tap " << settingsAt << "\n1.0 tap " << point(At("Mute sound")) << "\n1.5 tap "
           << point(At("CLOSE")) << "\n2.5 end\n";
    const std::string scriptPath = world.dataDir() + "/mute.txt";
    ASSERT_TRUE(engine::Files::WriteText(scriptPath, script.str()));

    auto heard = [&](const std::string& flags, const std::string& name) {
        const std::string wav = world.dataDir() + "/" + name;
        auto run = testing_support::RunGameProcess(
            world.dataDir(),
            "--headless --data-dir '" + data + "' --audio-out '" + wav + "' " + flags);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string error;
        auto bytes = engine::Files::ReadBytes(wav);
        auto pcm = bytes ? engine::ParseWav(*bytes, error) : std::nullopt;
        EXPECT_TRUE(pcm) << error;
        return pcm ? pcm->samples : std::vector<std::int16_t>{};
    };
    std::vector<std::int16_t> first = heard("--input-script '" + scriptPath + "'", "first.wav");
    EXPECT_GT(testing_support::Rms(first, 0, 0.4f), 0.002f) << "the music plays until the mute";
    const std::size_t afterMute = 2 * static_cast<std::size_t>(1.2f * 48000);
    ASSERT_GT(first.size(), afterMute);
    EXPECT_LE(
        testing_support::Peak(std::vector<std::int16_t>(first.begin() + afterMute, first.end())),
        2);

    std::vector<std::int16_t> next = heard("--frames 120", "next.wav");
    ASSERT_GT(next.size(), 2u * 48000);
    EXPECT_LE(testing_support::Peak(next), 2) << "no more than the device's dither";
}

}  // namespace

TEST_F(SettingsScreenE2E, ReduceMotionChosenUnderControlsHoldsInTheNextRun) {
    Start();
    TapEach({"Settings button", "CONTROLS", "Reduce motion"});
    EXPECT_EQ(Text("Reduce motion label"), "Reduce motion");
    EXPECT_TRUE(MotionPreference::reduced());
    Restart();
    TapEach({"Settings button", "CONTROLS"});
    const SceneNode* toggle = Find("Reduce motion");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetComponentInChildren<engine::UiText>()->text, "ON");
    TapEach({"Reduce motion"});
    EXPECT_FALSE(MotionPreference::reduced());
}
