/*
 * Exercises the settings screen: its panels, the pause while it is shown, the vibration and sound
 * toggles, the level field, the full reset and the lookup of the settings asset. Panel, level and
 * reset tests work on a complete screen from SettingsWorld and call its components directly, while
 * the toggle tests load scenes of their own. State passes through global stores: the mute flags
 * are preferences, the level is in the save file. A changed level or a reset only sets
 * hasToReload; OnClose acts on that mark, and the new scene arrives with a later step, counted in
 * loads.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/generic_variable.hpp"
#include "game/save/save_load.hpp"
#include "game/settings/audio_setting.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/level_number.hpp"
#include "game/settings/settings.hpp"
#include "game/settings/vibration_setting.hpp"
#include "tests/game/settings_world.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using engine::Rgba;
using engine::SceneNode;
using settings_world::Authored;
using settings_world::BuildScreen;
using settings_world::Child;
using settings_world::FollowState;
using settings_world::Screen;
using settings_world::SettingsWorld;
using settings_world::Shown;
using testing_support::TestWorld;

namespace {

TEST(SettingPanelsTest, APanelButtonOpensOnlyThePanelItNamesAndCloseBringsTheListBack) {
    struct Case {
        PanelIDs pressed;
        bool controlShown, cameraShown;
    };
    // Default3 belongs to neither panel, so the press hides the list and shows nothing in its
    // place.
    for (Case c : {Case{PanelIDs::Control, true, false}, Case{PanelIDs::Camera, false, true},
                   Case{PanelIDs::Default3, false, false}}) {
        SCOPED_TRACE(PanelName(c.pressed));
        SettingsWorld w;
        Screen& s = w.screen;
        EXPECT_FALSE(Shown(s.camera->panel));  // every panel starts hidden
        EXPECT_FALSE(Shown(s.control->panel));
        s.button->panelID = c.pressed;
        s.button->OnClick();
        EXPECT_FALSE(s.list->activeSelf());
        EXPECT_EQ(Shown(s.control->panel), c.controlShown);
        EXPECT_EQ(Shown(s.camera->panel), c.cameraShown);

        // Called on the control panel in each case, even where it is not the open one. The list
        // comes back all the same, and in the Camera case the camera panel stays up.
        s.control->Close();
        EXPECT_TRUE(s.list->activeSelf());
        EXPECT_FALSE(Shown(s.control->panel));
        EXPECT_EQ(Shown(s.camera->panel), c.cameraShown);  // closing one leaves the other
    }
}

TEST(SettingPanelsTest, APressWithNoPanelListeningOnlyRemembersTheBackground) {
    SettingsWorld w;
    Screen& s = w.screen;
    s.camera->node().SetActive(false);
    s.control->node().SetActive(false);
    // Switching the nodes off has removed both panels from the listeners.
    EXPECT_TRUE(GameManager::Instance()._setting.empty());
    s.button->OnClick();
    EXPECT_TRUE(GameManager::Instance().settingBG.SameTarget(s.list));
    // The button stores the list as the background but does not hide it; that takes a listening
    // panel.
    EXPECT_TRUE(s.list->activeSelf());
    EXPECT_FALSE(Shown(s.control->panel));
}

TEST(SettingPanelsTest, AnAnnouncementBeforeAnyButtonPressLeavesTheBackgroundAlone) {
    SettingsWorld w;
    // No button has stored a background yet, so Close has no list to act on and must cope with
    // that.
    w.screen.control->Close();
    EXPECT_TRUE(w.screen.list->activeSelf());
    EXPECT_FALSE(Shown(w.screen.control->panel));
}

// Authored controls may reach the press handlers by operation name.
TEST(SettingPanelsTest, ThePressHandlersAnswerByName) {
    SettingsWorld w;
    Screen& s = w.screen;
    s.button->node().SendMessage("OnClick");
    EXPECT_TRUE(Shown(s.control->panel));
    s.control->node().SendMessage("Close");
    EXPECT_FALSE(Shown(s.control->panel));
    s.vibration->node().SendMessage("Toggle");
    EXPECT_TRUE(engine::Vibration::muted());
    // Moves the offset away from 2 first; otherwise the check after OnReset would pass without any
    // reset.
    s.camera->PositionY.slider->slider->SetValue(7);
    s.camera->node().SendMessage("OnReset");
    EXPECT_EQ(FollowState().PosOffset().y, 2);
    s.reset->node().SendMessage("ResetFullGame");
    EXPECT_TRUE(s.settings->hasToReload);
    s.settings->node().SendMessage("OnClose");
    // The mark is cleared at once. No step follows, so the scene is not replaced while its
    // components are still in use.
    EXPECT_FALSE(s.settings->hasToReload);
    // A name that no component answers to is logged with this text, so one check covers all the
    // messages above.
    EXPECT_FALSE(w.world.Logged("has no receiver", engine::LogLevel::Error));
}

TEST(SettingsScreenTest, GameTimeStandsStillWhileShownAndCloseReloadsOnlyWhenMarked) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        // Starts hidden, so that the time scale can be seen going from 1 to 0 when the screen
        // appears.
        SettingsWorld w({.shown = false});
        EXPECT_EQ(engine::Time::timeScale(), 1);
        w.screen.settings->node().SetActive(true);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        w.screen.settings->hasToReload = marked;
        // Used only up to the step below, where a marked close replaces the scene that owns it.
        Settings* before = w.screen.settings;
        before->OnClose();
        EXPECT_FALSE(before->hasToReload);
        before->OnClose();  // a second close finds no mark
        before->node().SetActive(false);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        w.world.Step(2);
        // The first load counts as well: 1 means no reload, and 2 means that two closes led to a
        // single one.
        EXPECT_EQ(w.loads, marked ? 2 : 1);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST(ToggleTest, TheVibrationToggleShowsTheStoredFlagAndStoresEachPress) {
    struct Case {
        // The preference says muted while the toggle says on, so they are opposites: 1 shows OFF,
        // 0 shows ON, and a missing value counts as not muted.
        std::optional<int> stored;
        bool firstLookOn;
    };
    for (Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        TestWorld probe;  // a fresh preference store for each case
        // Must be stored before the scene loads, because the toggle takes its first look from it.
        if (c.stored) engine::Preferences::SetInt("mute_vibration", *c.stored);
        Screen s;
        probe.Load("Settings", [&](engine::Scene& scene) { s = BuildScreen(scene, {}); });
        probe.Step();
        VibrationSetting& toggle = *s.vibration;
        // Reads text and colour together on each call, so a press that changed only one of them
        // would match neither look.
        auto look = [&] { return std::pair(toggle._text->text, toggle.image->color); };
        const auto on = std::pair(std::string("ON"), Rgba{0, 1, 0, 1});
        const auto off = std::pair(std::string("OFF"), Rgba{1, 0, 0, 1});
        EXPECT_EQ(toggle.isOn, c.firstLookOn);
        EXPECT_EQ(look(), c.firstLookOn ? on : off);

        toggle.Toggle();
        EXPECT_EQ(look(), c.firstLookOn ? off : on);
        // From ON, the first press stores 1 and mutes; the second brings back both the look and a
        // 0.
        EXPECT_EQ(engine::Preferences::GetInt("mute_vibration", -1), c.firstLookOn ? 1 : 0);
        EXPECT_EQ(engine::Vibration::muted(), c.firstLookOn);
        toggle.Toggle();
        EXPECT_EQ(look(), c.firstLookOn ? on : off);
        EXPECT_EQ(engine::Preferences::GetInt("mute_vibration", -1), c.firstLookOn ? 0 : 1);
    }
}

// A scene with a sound manager over a catalogue with a master level of 0.5 (-40 dB) and music
// playing from the start, and a sound toggle, as a new process of the game makes it.
AudioSetting& LoadSoundToggle(TestWorld& world) {
    auto& mixer = engine::Assets::Create<engine::AudioMixer>("Mixer");
    mixer.ExposeVolume("volume", mixer.master());
    mixer.AddGroup("Music", mixer.master());
    auto& sounds = engine::Assets::Create<SoundSettings>("Sounds");
    sounds.audioMixer = mixer;
    sounds.masterVolume = 0.5f;
    auto music = std::make_shared<Sound>();
    music->name = "Music";
    music->type = SoundType::Music;
    music->audioClip =
        engine::Assets::Create<engine::AudioClip>("Tune", testing_support::Tone(440, 1, 2, 0.5f));
    music->playOnAwake = true;
    music->loop = true;
    sounds.Add(music);
    // The component belongs to the loaded scene, so the returned reference is good only until that
    // scene goes.
    AudioSetting* made = nullptr;
    world.Load("Sound", [&](engine::Scene& scene) {
        // The manager gets the catalogue before its first frame, so the music marked playOnAwake
        // starts without a call from the test.
        scene.CreateNode("Sound manager").AddComponent<SoundManager>().Settings = sounds;
        SceneNode& toggle = scene.CreateNode("Sound toggle");
        made = &toggle.AddComponent<AudioSetting>();
        made->OnColor = {0, 1, 0, 1};
        made->OffColor = {1, 0, 0, 1};
        made->image = toggle.AddComponent<engine::UiImage>();
        made->_text = Child(toggle, "Label").AddComponent<engine::UiText>();
    });
    world.StepWith(0.02f, 3);  // the levels reach the mixer a fixed step after creation
    return *made;
}

float MasterDb() {
    // Starts at a value that none of the tests expects, so a failed read cannot pass for a real
    // level.
    float db = 1;
    EXPECT_TRUE(engine::Assets::Find<engine::AudioMixer>("Mixer")->GetFloat("volume", db));
    return db;
}

TEST(ToggleTest, TheSoundToggleShowsTheMuteAndTheMuteIsKeptForTheNextRun) {
    TestWorld world;
    // Optional, so that the recording can be dropped before the restart and begun afresh. The
    // second one exists before the scene loads and so catches its very first sound.
    std::optional<testing_support::Loopback> out;
    out.emplace();
    AudioSetting* toggle = &LoadSoundToggle(world);
    // Not muted: the toggle (on = muted) shows OFF, whatever was authored.
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(toggle->_text->text, "OFF");
    EXPECT_EQ(MasterDb(), -40);
    world.StepFor(0.5f);
    EXPECT_GT(testing_support::Rms(out->sink.samples, 0.1f, 0.5f), 0.001f);

    toggle->Toggle();
    EXPECT_EQ(toggle->_text->text, "ON");
    EXPECT_EQ(toggle->image->color, (Rgba{0, 1, 0, 1}));
    // Muting takes the mixer to silence but does not lose the level of 0.5: the last press brings
    // back -40.
    EXPECT_EQ(MasterDb(), engine::kSilentDb);
    EXPECT_EQ(engine::Preferences::GetInt(SoundManager::kMuteKey, -1), 1);

    // The next run starts muted, and its toggle shows it: nothing is heard from its first frame.
    out.reset();
    world.Restart();
    out.emplace();
    // The restart ended the old scene, so the earlier pointer must be replaced before it is used
    // again.
    toggle = &LoadSoundToggle(world);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(toggle->_text->text, "ON");
    EXPECT_EQ(MasterDb(), engine::kSilentDb);
    world.StepFor(1);
    // The window starts at 0, so even a short burst before the mute took hold would raise the
    // value.
    EXPECT_LT(testing_support::Rms(out->sink.samples, 0, 1), 1e-4f);  // below the dither

    toggle->Toggle();
    EXPECT_EQ(toggle->_text->text, "OFF");
    EXPECT_EQ(toggle->image->color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(MasterDb(), -40);
    EXPECT_EQ(engine::Preferences::GetInt(SoundManager::kMuteKey, -1), 0);
}

TEST(ToggleTest, ASoundToggleWithoutASoundManagerShowsTheKeptMuteAndOnlySwitchesItsLook) {
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        TestWorld world;
        if (kept) engine::Preferences::SetInt(SoundManager::kMuteKey, 1);
        AudioSetting* toggle = nullptr;
        world.Load("No sound", [&](engine::Scene& scene) {
            SceneNode& node = scene.CreateNode("Sound toggle");
            toggle = &node.AddComponent<AudioSetting>();
            toggle->image = node.AddComponent<engine::UiImage>();
            toggle->_text = Child(node, "Label").AddComponent<engine::UiText>();
        });
        world.Step();
        EXPECT_EQ(toggle->_text->text, kept ? "ON" : "OFF");
        toggle->Toggle();
        EXPECT_EQ(toggle->_text->text, kept ? "OFF" : "ON");
        // Storing the mute is the sound manager's work. Without one the key keeps its 1, or stays
        // missing, which reads as the default -1.
        EXPECT_EQ(engine::Preferences::GetInt(SoundManager::kMuteKey, -1), kept ? 1 : -1);
    }
}

TEST(LevelFieldTest, OnlyAWholeNumberIsSavedAndMarksTheScreen) {
    struct Case {
        const char* typed;
        // Empty when the text is refused.
        std::optional<int> saved;
    };
    // Spaces around the number and a single sign are accepted, but the sign must touch the digits
    // and nothing may follow them. The value must fit an int: 2147483647 is saved, and one more is
    // refused.
    const Case cases[] = {{"7", 7},    {" 12 ", 12},       {"-3", -3},
                          {"0", 0},    {"+5", 5},          {"2147483647", 2147483647},
                          {"abc", {}}, {"", {}},           {"99999999999", {}},
                          {"-", {}},   {"1.5", {}},        {"12a", {}},
                          {"+-3", {}}, {"2147483648", {}}, {"- 3", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        SettingsWorld w;
        // A level already in the file shows that refused text leaves it alone: "12a" still reads
        // back as 4, while "7" reads back as 7.
        SaveLoad::Save(SaveKeys::_level.Key, 4);
        SaveLoad::SaveProgress();
        w.screen.level->OnValueChanged(c.typed);
        SaveLoad::Reset();  // what the file holds, as the next process reads it
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), c.saved.value_or(4));
        EXPECT_EQ(w.screen.settings->hasToReload, c.saved.has_value());
        // An accepted value leaves the hint empty; a refused one explains itself there.
        EXPECT_EQ(w.screen.levelHint->text, c.saved ? "" : LevelNumber::kRejectHint);
    }
}

TEST(LevelFieldTest, EachValueIsSavedOnItsOwnAndAReloadStartsFromTheLast) {
    SettingsWorld w;
    // Typing 12 reaches the handler as "1" and then "12". Both are saved, and the later one
    // stands.
    w.screen.level->OnValueChanged("1");
    w.screen.level->OnValueChanged("12");
    w.screen.level->OnValueChanged("12x");  // refused: the mark and the 12 stay
    EXPECT_TRUE(w.screen.settings->hasToReload);
    w.screen.settings->OnClose();
    w.world.Step();
    // The first load plus one reload, however many values were accepted before the close.
    EXPECT_EQ(w.loads, 2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 12);
}

TEST(ResetTest, ResetThenCloseStartsTheNextSceneWithNoProgress) {
    SettingsWorld w;
    // Written to the file first, so that the reset has stored progress to clear.
    SaveLoad::Save(SaveKeys::_level.Key, 9);
    SaveLoad::SaveProgress();
    w.screen.reset->ResetFullGame();
    EXPECT_TRUE(w.screen.settings->hasToReload);
    w.screen.settings->OnClose();
    w.world.Step();
    EXPECT_EQ(w.loads, 2);
    // With nothing saved, the level reads as 1.
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);  // nor does the file hold the old level
}

TEST(GameSettingTest, InstanceLoadsTheAssetByNameAndTriesAgainWhileThereIsNone) {
    TestWorld world;
    // Finding nothing must not be remembered, or the asset created further down would never be
    // seen.
    EXPECT_EQ(GameSetting::Instance(), nullptr);
    engine::Assets::Create<IntVariable>("GameSetting");  // the name, but of another type
    EXPECT_EQ(GameSetting::Instance(), nullptr);

    GameSetting& made = engine::Assets::Create<GameSetting>("GameSetting");
    made.developmentMode = true;
    // The same object, not a copy, so a change to the asset shows through Instance.
    EXPECT_EQ(GameSetting::Instance(), &made);
    EXPECT_TRUE(GameSetting::Instance()->developmentMode);

    engine::Assets::Reset();  // the cached asset is gone
    // Instance must notice that its cached asset has gone. The reference made is dead from here on
    // and must not be used.
    EXPECT_EQ(GameSetting::Instance(), nullptr);
    GameSetting& again = engine::Assets::Create<GameSetting>("GameSetting");
    EXPECT_EQ(GameSetting::Instance(), &again);
}

}  // namespace
