#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/device/vibration.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/camera/simple_follow.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/generic_variable.hpp"
#include "game/save/save_load.hpp"
#include "game/settings/audio_setting.hpp"
#include "game/settings/camera_setting.hpp"
#include "game/settings/control_setting.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/level_number.hpp"
#include "game/settings/reset_data.hpp"
#include "game/settings/setting_panel_button.hpp"
#include "game/settings/settings.hpp"
#include "game/settings/vibration_setting.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

const SaveKeys::Keys<Vec3> kOffsetKey{"Camera_defaultOffset", Vec3::Zero()};
const SaveKeys::Keys<Vec3> kRotationKey{"Camera_defaultRotation", Vec3::Zero()};

// A settings screen as the game scene holds one: the button list, a camera and a control panel,
// a vibration toggle, the level field and the reset.
struct Screen {
    Settings* settings = nullptr;
    SceneNode* list = nullptr;
    CameraSetting* camera = nullptr;
    ControlSetting* control = nullptr;
    SettingPanelButton* button = nullptr;
    VibrationSetting* vibration = nullptr;
    LevelNumber* level = nullptr;
    ResetData* reset = nullptr;
    engine::UiText* levelHint = nullptr;
    std::vector<SliderBinder*> rows;
};

struct Authored {
    Vec3 offset{0, 2, -5};
    Vec3 rotation{20, 0, 0};
    bool shown = true;
    int* loads = nullptr;  // counts the scene's loads
};

SceneNode& Child(SceneNode& parent, const std::string& name) {
    return parent.CreateChild(name);
}

template <class Panel>
Panel& AddPanel(SceneNode& parent, const std::string& name, PanelIDs id) {
    SceneNode& node = Child(parent, name);
    auto& panel = node.AddComponent<Panel>();
    panel.panel = Child(node, "Content");
    panel._panelIDs = id;
    return panel;
}

SliderBinder& Row(SceneNode& parent, const std::string& name) {
    SceneNode& node = Child(parent, name);
    auto& binder = node.AddComponent<SliderBinder>();
    binder.nameText = Child(node, "Name").AddComponent<engine::UiText>();
    binder.valueText = Child(node, "Value").AddComponent<engine::UiText>();
    auto& slider = Child(node, "Slider").AddComponent<engine::UiSlider>();
    slider.onValueChanged.Add(binder, &SliderBinder::ValueChange);
    return binder;
}

Screen BuildScreen(engine::Scene& scene, const Authored& authored) {
    if (authored.loads) ++*authored.loads;
    Screen s;
    SceneNode& root = scene.CreateNode("Settings");
    s.settings = &root.AddComponent<Settings>();
    s.list = &Child(root, "List");
    s.button = &Child(*s.list, "Controls button").AddComponent<SettingPanelButton>();
    s.button->settingBG = *s.list;

    s.camera = &AddPanel<CameraSetting>(root, "Camera panel", PanelIDs::Camera);
    auto& state = engine::Assets::FindOrCreate<SimpleFollow>("Camera-Follow");
    s.camera->cameraState = state;
    s.camera->defaultOffset = authored.offset;
    s.camera->defaultRotation = authored.rotation;
    CameraSlider* rows[] = {&s.camera->PositionX, &s.camera->PositionY, &s.camera->PositionZ,
                            &s.camera->RotationX, &s.camera->RotationY};
    for (CameraSlider* row : rows) {
        row->range = {-30, 30};
        row->slider = Row(*s.camera->panel, "Row");
        s.rows.push_back(row->slider.get());
    }
    s.control = &AddPanel<ControlSetting>(root, "Control panel", PanelIDs::Control);

    SceneNode& toggle = Child(*s.list, "Vibration");
    s.vibration = &toggle.AddComponent<VibrationSetting>();
    s.vibration->OnColor = {0, 1, 0, 1};
    s.vibration->OffColor = {1, 0, 0, 1};
    s.vibration->image = toggle.AddComponent<engine::UiImage>();
    s.vibration->_text = Child(toggle, "Label").AddComponent<engine::UiText>();

    SceneNode& level = Child(*s.list, "Level");
    s.level = &level.AddComponent<LevelNumber>();
    s.levelHint = &Child(level, "Hint").AddComponent<engine::UiText>();
    s.level->hint = *s.levelHint;
    s.reset = &Child(*s.list, "Reset").AddComponent<ResetData>();
    root.SetActive(authored.shown);
    return s;
}

struct SettingsWorld {
    explicit SettingsWorld(Authored authored = {}) : authored_(authored) {
        authored_.loads = &loads;
        world.Load("Settings",
                   [this](engine::Scene& scene) { screen = BuildScreen(scene, authored_); });
        world.Step();
    }
    TestWorld world;
    Screen screen;
    int loads = 0;

private:
    Authored authored_;
};

BaseCameraState& FollowState() {
    return *engine::Assets::Find<SimpleFollow>("Camera-Follow");
}

bool Shown(const engine::Ref<SceneNode>& node) {
    return node->activeSelf();
}

TEST(SettingPanelsTest, APanelButtonOpensOnlyThePanelItNamesAndCloseBringsTheListBack) {
    struct Case {
        PanelIDs pressed;
        bool controlShown, cameraShown;
    };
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
    EXPECT_TRUE(GameManager::Instance()._setting.empty());
    s.button->OnClick();
    EXPECT_TRUE(GameManager::Instance().settingBG.SameTarget(s.list));
    EXPECT_TRUE(s.list->activeSelf());
    EXPECT_FALSE(Shown(s.control->panel));
}

TEST(SettingPanelsTest, AnAnnouncementBeforeAnyButtonPressLeavesTheBackgroundAlone) {
    SettingsWorld w;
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
    s.camera->PositionY.slider->slider->SetValue(7);
    s.camera->node().SendMessage("OnReset");
    EXPECT_EQ(FollowState().PosOffset().y, 2);
    s.reset->node().SendMessage("ResetFullGame");
    EXPECT_TRUE(s.settings->hasToReload);
    s.settings->node().SendMessage("OnClose");
    EXPECT_FALSE(s.settings->hasToReload);
    EXPECT_FALSE(w.world.Logged("has no receiver", engine::LogLevel::Error));
}

TEST(SettingsScreenTest, GameTimeStandsStillWhileShownAndCloseReloadsOnlyWhenMarked) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        SettingsWorld w({.shown = false});
        EXPECT_EQ(engine::Time::timeScale(), 1);
        w.screen.settings->node().SetActive(true);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        w.screen.settings->hasToReload = marked;
        Settings* before = w.screen.settings;
        before->OnClose();
        EXPECT_FALSE(before->hasToReload);
        before->OnClose();  // a second close finds no mark
        before->node().SetActive(false);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        w.world.Step(2);
        EXPECT_EQ(w.loads, marked ? 2 : 1);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST(ToggleTest, TheVibrationToggleShowsTheStoredFlagAndStoresEachPress) {
    struct Case {
        std::optional<int> stored;
        bool firstLookOn;
    };
    for (Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        TestWorld probe;  // a fresh preference store for each case
        if (c.stored) engine::Preferences::SetInt("mute_vibration", *c.stored);
        Screen s;
        probe.Load("Settings", [&](engine::Scene& scene) { s = BuildScreen(scene, {}); });
        probe.Step();
        VibrationSetting& toggle = *s.vibration;
        auto look = [&] { return std::pair(toggle._text->text, toggle.image->color); };
        const auto on = std::pair(std::string("ON"), Rgba{0, 1, 0, 1});
        const auto off = std::pair(std::string("OFF"), Rgba{1, 0, 0, 1});
        EXPECT_EQ(toggle.isOn, c.firstLookOn);
        EXPECT_EQ(look(), c.firstLookOn ? on : off);

        toggle.Toggle();
        EXPECT_EQ(look(), c.firstLookOn ? off : on);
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
    AudioSetting* made = nullptr;
    world.Load("Sound", [&](engine::Scene& scene) {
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
    float db = 1;
    EXPECT_TRUE(engine::Assets::Find<engine::AudioMixer>("Mixer")->GetFloat("volume", db));
    return db;
}

TEST(ToggleTest, TheSoundToggleShowsTheMuteAndTheMuteIsKeptForTheNextRun) {
    TestWorld world;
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
    EXPECT_EQ(MasterDb(), engine::kSilentDb);
    EXPECT_EQ(engine::Preferences::GetInt(SoundManager::kMuteKey, -1), 1);

    // The next run starts muted, and its toggle shows it: nothing is heard from its first frame.
    out.reset();
    world.Restart();
    out.emplace();
    toggle = &LoadSoundToggle(world);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(toggle->_text->text, "ON");
    EXPECT_EQ(MasterDb(), engine::kSilentDb);
    world.StepFor(1);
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
        EXPECT_EQ(engine::Preferences::GetInt(SoundManager::kMuteKey, -1), kept ? 1 : -1);
    }
}

TEST(LevelFieldTest, OnlyAWholeNumberIsSavedAndMarksTheScreen) {
    struct Case {
        const char* typed;
        std::optional<int> saved;
    };
    const Case cases[] = {{"7", 7},    {" 12 ", 12},       {"-3", -3},
                          {"0", 0},    {"+5", 5},          {"2147483647", 2147483647},
                          {"abc", {}}, {"", {}},           {"99999999999", {}},
                          {"-", {}},   {"1.5", {}},        {"12a", {}},
                          {"+-3", {}}, {"2147483648", {}}, {"- 3", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        SettingsWorld w;
        SaveLoad::Save(SaveKeys::_level.Key, 4);
        SaveLoad::SaveProgress();
        w.screen.level->OnValueChanged(c.typed);
        SaveLoad::Reset();  // what the file holds, as the next process reads it
        EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), c.saved.value_or(4));
        EXPECT_EQ(w.screen.settings->hasToReload, c.saved.has_value());
        EXPECT_EQ(w.screen.levelHint->text, c.saved ? "" : LevelNumber::kRejectHint);
    }
}

TEST(LevelFieldTest, EachValueIsSavedOnItsOwnAndAReloadStartsFromTheLast) {
    SettingsWorld w;
    w.screen.level->OnValueChanged("1");
    w.screen.level->OnValueChanged("12");
    w.screen.level->OnValueChanged("12x");  // refused: the mark and the 12 stay
    EXPECT_TRUE(w.screen.settings->hasToReload);
    w.screen.settings->OnClose();
    w.world.Step();
    EXPECT_EQ(w.loads, 2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 12);
}

TEST(ResetTest, ResetThenCloseStartsTheNextSceneWithNoProgress) {
    SettingsWorld w;
    SaveLoad::Save(SaveKeys::_level.Key, 9);
    SaveLoad::SaveProgress();
    w.screen.reset->ResetFullGame();
    EXPECT_TRUE(w.screen.settings->hasToReload);
    w.screen.settings->OnClose();
    w.world.Step();
    EXPECT_EQ(w.loads, 2);
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(SaveKeys::_level), 1);  // nor does the file hold the old level
}

std::vector<std::string> ValueLabels(const Screen& s) {
    std::vector<std::string> labels;
    for (const SliderBinder* row : s.rows)
        labels.push_back(row->valueText->text);
    return labels;
}

TEST(CameraPanelTest, AFirstRunSavesTheAuthoredOffsetsAndTheRowsStartAtThem) {
    SettingsWorld w;
    const Screen& s = w.screen;
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), (Vec3{0, 2, -5}));
    EXPECT_EQ(SaveLoad::Fetch(kRotationKey), (Vec3{20, 0, 0}));
    std::vector<std::string> names;
    std::vector<float> values;
    for (const SliderBinder* row : s.rows) {
        names.push_back(row->nameText->text);
        values.push_back(row->slider->value());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pos X", "Pos Y", "Pos Z", "Rot X", "Rot Y"}));
    EXPECT_EQ(values, (std::vector<float>{0, 2, -5, 20, 0}));
    // A row whose slider moved off its authored value wrote the 00.00 form; the others keep F1.
    EXPECT_EQ(ValueLabels(s), (std::vector<std::string>{"0.0", "02.00", "-05.00", "20.00", "0.0"}));
    EXPECT_EQ(FollowState().PosOffset(), (Vec3{0, 2, -5}));
    EXPECT_EQ(FollowState().LookOffset(), (Vec3{20, 0, 0}));
}

TEST(CameraPanelTest, ASavedOffsetIsAppliedAtStartUnlessItIsTheZeroVector) {
    struct Case {
        Vec3 savedOffset;
        Vec3 startOffset, startRotation;
        Vec3 rotationAfter;  // the saved rotation once the rows have moved to their start values
    };
    // The rows save the camera state's whole look offset, whose z the panel never sets.
    const Case cases[] = {{{1, 3, -7}, {1, 3, -7}, {5, 6, 7}, {5, 6, 0}},
                          {{0, 0, 0}, {0, 2, -5}, {20, 0, 0}, {20, 0, 0}},
                          {{0, 1e-6f, 0}, {0, 2, -5}, {20, 0, 0}, {20, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedOffset.y);
        TestWorld setup;
        SaveLoad::Save(kOffsetKey.Key, c.savedOffset);
        SaveLoad::Save(kRotationKey.Key, Vec3{5, 6, 7});
        SaveLoad::SaveProgress();
        SaveLoad::Reset();
        Screen s;
        setup.Load("Settings", [&](engine::Scene& scene) { s = BuildScreen(scene, {}); });
        setup.Step();
        EXPECT_EQ(s.camera->defaultOffset, c.startOffset);
        EXPECT_EQ(s.camera->defaultRotation, c.startRotation);
        EXPECT_EQ(s.rows[1]->slider->value(), c.startOffset.y);
        EXPECT_EQ(FollowState().PosOffset(), c.startOffset);
        SaveLoad::Reset();
        EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), c.startOffset);
        EXPECT_EQ(SaveLoad::Fetch(kRotationKey), c.rotationAfter);
    }
}

TEST(CameraPanelTest, MovingARowSetsOneComponentSavesTheWholeOffsetAndResetRestoresAll) {
    SettingsWorld w;
    Screen& s = w.screen;
    FollowState().SetLookOffset({20, 0, 9});
    s.rows[1]->slider->SetValue(1.5f);
    EXPECT_EQ(FollowState().PosOffset(), (Vec3{0, 1.5f, -5}));
    EXPECT_EQ(s.rows[1]->valueText->text, "01.50");
    s.rows[4]->slider->SetValue(-3.2f);
    EXPECT_EQ(FollowState().LookOffset(), (Vec3{20, -3.2f, 9}));
    EXPECT_EQ(s.rows[4]->valueText->text, "-03.20");
    SaveLoad::Reset();  // the file was written at once
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), (Vec3{0, 1.5f, -5}));
    EXPECT_EQ(SaveLoad::Fetch(kRotationKey), (Vec3{20, -3.2f, 9}));

    s.rows[0]->slider->SetValue(4);
    s.camera->OnReset();
    EXPECT_EQ(FollowState().PosOffset(), (Vec3{0, 2, -5}));
    EXPECT_EQ(FollowState().LookOffset(), (Vec3{20, 0, 9}));  // no row edits z
    EXPECT_EQ(ValueLabels(s),
              (std::vector<std::string>{"00.00", "02.00", "-05.00", "20.00", "00.00"}));
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), (Vec3{0, 2, -5}));
    EXPECT_EQ(SaveLoad::Fetch(kRotationKey), (Vec3{20, 0, 9}));
    EXPECT_EQ(s.camera->defaultOffset, (Vec3{0, 2, -5}));  // the start values stay
}

TEST(CameraPanelTest, ValueLabelsUseTheirTwoNumberForms) {
    const std::pair<float, const char*> f1[] = {{2.5f, "2.5"}, {3, "3.0"}, {-0.25f, "-0.2"}};
    for (auto [v, text] : f1)
        EXPECT_EQ(SliderBinder::FormatF1(v), text);
    const std::pair<float, const char*> fixed[] = {{2.5f, "02.50"},    {-3.2f, "-03.20"},
                                                   {12.345f, "12.35"}, {0, "00.00"},
                                                   {-15, "-15.00"},    {123.4f, "123.40"}};
    for (auto [v, text] : fixed)
        EXPECT_EQ(SliderBinder::FormatValue(v), text);
}

TEST(GameSettingTest, InstanceLoadsTheAssetByNameAndTriesAgainWhileThereIsNone) {
    TestWorld world;
    EXPECT_EQ(GameSetting::Instance(), nullptr);
    engine::Assets::Create<IntVariable>("GameSetting");  // the name, but of another type
    EXPECT_EQ(GameSetting::Instance(), nullptr);

    GameSetting& made = engine::Assets::Create<GameSetting>("GameSetting");
    made.developmentMode = true;
    EXPECT_EQ(GameSetting::Instance(), &made);
    EXPECT_TRUE(GameSetting::Instance()->developmentMode);

    engine::Assets::Reset();  // the cached asset is gone
    EXPECT_EQ(GameSetting::Instance(), nullptr);
    GameSetting& again = engine::Assets::Create<GameSetting>("GameSetting");
    EXPECT_EQ(GameSetting::Instance(), &again);
}

}  // namespace
