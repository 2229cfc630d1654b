/*
 * Builds a settings screen node by node and hands tests raw pointers to its parts. The
 * SettingsWorld constructor loads a scene whose builder calls BuildScreen, which makes the nodes
 * through Child, AddPanel and Row, wires them, and returns a Screen; one step follows. A further
 * run of the builder fills screen anew, so pointers copied out of it before a reload must not be
 * used afterwards. The follow camera's state lives outside the scene as a named asset, which
 * BuildScreen finds or creates and FollowState looks up.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/camera/simple_follow.hpp"
#include "game/save/save_keys.hpp"
#include "game/settings/camera_setting.hpp"
#include "game/settings/control_setting.hpp"
#include "game/settings/level_number.hpp"
#include "game/settings/reset_data.hpp"
#include "game/settings/setting_panel_button.hpp"
#include "game/settings/settings.hpp"
#include "game/settings/slider_binder.hpp"
#include "game/settings/vibration_setting.hpp"
#include "tests/support/test_world.hpp"

// A settings screen built as the game scene holds one, for the settings tests.
namespace settings_world {

using engine::SceneNode;
using engine::Vec3;
using testing_support::TestWorld;

inline const SaveKeys::Keys<Vec3> kOffsetKey{"Camera_defaultOffset", Vec3::Zero()};
inline const SaveKeys::Keys<Vec3> kRotationKey{"Camera_defaultRotation", Vec3::Zero()};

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

inline SceneNode& Child(SceneNode& parent, const std::string& name) {
    return parent.CreateChild(name);
}

// The component sits on the outer node and its panel is the child "Content", so hiding the panel
// leaves the component's own node switched on.
template <class Panel>
Panel& AddPanel(SceneNode& parent, const std::string& name, PanelIDs id) {
    SceneNode& node = Child(parent, name);
    auto& panel = node.AddComponent<Panel>();
    panel.panel = Child(node, "Content");
    panel._panelIDs = id;
    return panel;
}

inline SliderBinder& Row(SceneNode& parent, const std::string& name) {
    SceneNode& node = Child(parent, name);
    auto& binder = node.AddComponent<SliderBinder>();
    binder.nameText = Child(node, "Name").AddComponent<engine::UiText>();
    binder.valueText = Child(node, "Value").AddComponent<engine::UiText>();
    auto& slider = Child(node, "Slider").AddComponent<engine::UiSlider>();
    // This link carries a slider's new value to the binder, which sits on the row node rather than
    // on the slider's.
    slider.onValueChanged.Add(binder, &SliderBinder::ValueChange);
    return binder;
}

inline Screen BuildScreen(engine::Scene& scene, const Authored& authored) {
    // Counted before anything is built, so a reload that runs the builder again shows up as one
    // more load.
    if (authored.loads) ++*authored.loads;
    Screen s;
    SceneNode& root = scene.CreateNode("Settings");
    s.settings = &root.AddComponent<Settings>();
    s.list = &Child(root, "List");
    s.button = &Child(*s.list, "Controls button").AddComponent<SettingPanelButton>();
    // The button is a child of the very node it holds as settingBG: hiding that list hides the
    // button too, while the panels, being the list's siblings, stay as they are.
    s.button->settingBG = *s.list;

    s.camera = &AddPanel<CameraSetting>(root, "Camera panel", PanelIDs::Camera);
    auto& state = engine::Assets::FindOrCreate<SimpleFollow>("Camera-Follow");
    s.camera->cameraState = state;
    s.camera->defaultOffset = authored.offset;
    s.camera->defaultRotation = authored.rotation;
    // This order fixes the indices in Screen::rows: 0 to 2 are position X, Y and Z, 3 and 4 are
    // rotation X and Y. Rotation Z has no row.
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
    // Set last, when the whole tree is in place, so shown = false hides the finished screen
    // through its root alone.
    root.SetActive(authored.shown);
    return s;
}

struct SettingsWorld {
    // A counter passed in by the caller is replaced by this object's own loads. The builder
    // captures this, so the object must not move while a load can still run it.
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

// Dereferences the lookup directly, so a screen must have been built first.
inline BaseCameraState& FollowState() {
    return *engine::Assets::Find<SimpleFollow>("Camera-Follow");
}

inline bool Shown(const engine::Ref<SceneNode>& node) {
    return node->activeSelf();
}

}  // namespace settings_world
