/*
 * Lays out the settings screen as a tree of nodes under one root and wires its buttons, toggles,
 * sliders and number pad to the components that act on them. BuildSettingsScreen creates the root
 * and the main list, then hands them to the helpers above it, which add the rows, the reset dialog
 * and the camera and controls panels. The level field has to come before the reset controls,
 * because they take a reference to it. The root is switched off last, once the whole tree is in
 * place.
 */
#include "content/settings_screen_builder.hpp"

#include <string>

#include "content/node_switch.hpp"
#include "content/palette.hpp"
#include "content/ui_kit.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/keypad_key.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/settings/audio_setting.hpp"
#include "game/settings/camera_setting.hpp"
#include "game/settings/control_setting.hpp"
#include "game/settings/game_setting.hpp"
#include "game/settings/level_number.hpp"
#include "game/settings/motion_setting.hpp"
#include "game/settings/reset_data.hpp"
#include "game/settings/setting_panel_button.hpp"
#include "game/settings/settings.hpp"
#include "game/settings/vibration_setting.hpp"

using engine::Rgba;
using engine::SceneNode;
using engine::TextAlign;
using engine::Vec2;
using namespace palette;
using ui_kit::Place;

namespace {

// The alpha of 0.97 lets a trace of the canvas beneath show through.
constexpr Rgba kScreen{0.09f, 0.08f, 0.14f, 0.97f};
constexpr Rgba kControl{0.27f, 0.36f, 0.62f, 1};
constexpr Rgba kMuted{0.55f, 0.55f, 0.6f, 1};
constexpr float kRowHeight = 150;  // 50 points: every control is a comfortable target
constexpr float kText = 64;

// Offsets count from the middle of the parent's top edge, so x is negative to the left and y is
// negative downwards: Top(-300, -630, ...) lies 300 units left of the middle and 630 below the
// top.
Place Top(float x, float y, Vec2 size) {
    return {{0.5f, 1}, {x, y}, size};
}

// The caption doubles as the node's name.
engine::UiButton& WideButton(SceneNode& parent, const std::string& caption, float y, Rgba fill) {
    return ui_kit::Button(parent, caption, Top(0, y, {900, kRowHeight}), caption, fill, kText);
}

void Title(SceneNode& parent, const std::string& text) {
    ui_kit::Label(parent, "Title", Top(0, -120, {900, 140}), text, 100, kPaper);
}

// A toggle button to the right of its label; the toggle switches on each press.
template <class Toggle>
void ToggleRow(SceneNode& parent, const std::string& label, float y) {
    ui_kit::Label(parent, label + " label", Top(-200, y, {560, kRowHeight}), label, kText, kPaper,
                  TextAlign::Left);
    // The caption starts empty, but Button creates its text node all the same, and the toggle is
    // given that node below.
    auto& button = ui_kit::Button(parent, label, Top(300, y, {300, kRowHeight}), "", kMuted, kText);
    auto& toggle = button.node().AddComponent<Toggle>();
    toggle.OnColor = kGo;
    toggle.OffColor = kMuted;
    // Button puts the fill on its own node and the caption on a child, hence the two kinds of
    // lookup.
    toggle.image = button.node().GetComponent<engine::UiImage>();
    toggle._text = button.node().GetComponentInChildren<engine::UiText>(true);
    // The cast gives the object the same type as the class in the member pointer, so both
    // arguments agree.
    button.onClick.Add(static_cast<ButtonToggleBase&>(toggle), &ButtonToggleBase::Toggle);
}

// The level field on the left, the level closing starts and the hint under it, a number pad for
// it on the right.
LevelNumber& LevelRow(SceneNode& list) {
    ui_kit::Label(list, "Level label", Top(-300, -630, {400, 120}), "Level", kText, kPaper);
    SceneNode& box =
        ui_kit::Box(list, "Level field", Top(-300, -780, {400, kRowHeight}), kPaper, 24);
    // Box makes an image that lets presses through, and the field has to receive them.
    box.GetComponent<engine::UiImage>()->raycastTarget = true;
    auto& field = box.AddComponent<engine::UiInputField>();
    field.contentType = engine::InputContent::IntegerNumber;
    // Eleven characters hold a minus sign and ten digits, as in -2147483648; the limit bounds the
    // length, not the value.
    field.characterLimit = 11;
    field.placeholder = "Type a level";
    field.placeholderColor = {0.16f, 0.13f, 0.22f, 0.45f};
    field.fontSize = kText;
    field.alignment = TextAlign::Center;
    auto& level = box.AddComponent<LevelNumber>();
    // Both labels start empty, and LevelNumber gets references to them.
    level.plays = ui_kit::Label(list, "Plays level", Top(-300, -935, {440, 150}), "", 52, kPaper);
    level.plays->wrap = true;
    level.hint = ui_kit::Label(list, "Level hint", Top(-300, -1090, {440, 120}), "", 44, kWarn);
    level.hint->wrap = true;
    field.onValueChanged.Add(level, &LevelNumber::OnValueChanged);

    // Listed row by row, three keys to a row; the empty entry is the one captioned DEL.
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", ""};
    for (int i = 0; i < 12; ++i) {
        std::string typed = keys[i];
        std::string caption = typed.empty() ? "DEL" : typed;
        // The remainder picks the column and the whole-number quotient the row, so the division
        // must stay in integers. Key "0" has i = 10: column 1 and row 3, which gives x = 250 and y
        // = -1110. A step of 160 leaves 10 units between keys 150 wide.
        float x = 90 + 160.0f * static_cast<float>(i % 3);
        float y = -630 - 160.0f * static_cast<float>(i / 3);
        auto& button = ui_kit::Button(list, "Key " + caption, Top(x, y, {150, kRowHeight}), caption,
                                      kControl, typed.empty() ? 52 : 80);
        auto& key = button.node().AddComponent<engine::UiKeypadKey>();
        key.field = field;
        key.typed = typed;
        button.onClick.Add(key, &engine::UiKeypadKey::Press);
    }
    return level;
}

// RESET PROGRESS asks first; only YES erases.
void ResetControls(SceneNode& root, SceneNode& list, float y, LevelNumber& level) {
    // The dialog hangs from the root instead of the list, and its dim fill takes presses, so the
    // controls beneath it can't be used while the question is open.
    SceneNode& confirm = ui_kit::Panel(root, "Confirm reset", {0, 0, 0, 0.6f}, true);
    ui_kit::Box(confirm, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 560}}, kPaper, 60);
    ui_kit::Label(confirm, "Question", {{0.5f, 0.5f}, {0, 120}, {840, 200}}, "Erase all progress?",
                  80, kInk);
    auto& reset = confirm.AddComponent<ResetData>();
    reset.levelField = level;
    auto& dialog = confirm.AddComponent<NodeSwitch>();
    dialog.target = confirm;
    auto& yes =
        ui_kit::Button(confirm, "YES", {{0.5f, 0.5f}, {-200, -120}, {340, 170}}, "YES", kWarn, 80);
    // YES carries two handlers, the erase and the hide, while NO below has only the hide.
    yes.onClick.Add(reset, &ResetData::ResetFullGame);
    yes.onClick.Add(dialog, &NodeSwitch::Hide);
    auto& no =
        ui_kit::Button(confirm, "NO", {{0.5f, 0.5f}, {200, -120}, {340, 170}}, "NO", kControl, 80);
    no.onClick.Add(dialog, &NodeSwitch::Hide);
    // The dialog starts hidden, so the button that shows it has to sit outside it, on the list.
    confirm.SetActive(false);

    auto& ask = WideButton(list, "RESET PROGRESS", y, kWarn);
    ask.onClick.Add(dialog, &NodeSwitch::Show);
}

// The five camera rows and the reset, editing the follow camera's offsets.
void CameraPanel(engine::Scene& scene, SceneNode& root, const GameAssets& assets) {
    auto& camera = scene.CreateNode("Camera settings").AddComponent<CameraSetting>();
    SceneNode& content = ui_kit::Panel(root, "Camera panel");
    camera.panel = content;
    // This id has to match the one given to the CAMERA button, as the button holds only an id and
    // no reference to this panel.
    camera._panelIDs = PanelIDs::Camera;
    camera.cameraState = assets.followCamera;
    camera.defaultOffset = kFollowPosOffset;
    camera.defaultRotation = kFollowLookOffset;
    Title(content, "CAMERA");
    // Holds a reference to the slider member, so the loop below writes into the camera component
    // itself and not into a copy.
    struct RowPlan {
        CameraSlider& slider;
        Vec2 range;
    };
    // The order here is the order of the rows from top to bottom.
    RowPlan rows[] = {{camera.PositionX, {-4, 4}},
                      {camera.PositionY, {-1, 6}},
                      {camera.PositionZ, {-16, -4}},
                      {camera.RotationX, {-10, 40}},
                      {camera.RotationY, {-30, 30}}};
    // Rows are 190 apart, so the five lie at -330, -520, -710, -900 and -1090, clear of the reset
    // button at -1330.
    float y = -330;
    for (RowPlan& plan : rows) {
        // A row is stretched over the whole content panel, so the offsets of its parts still count
        // from the top of the panel and y has to be passed to each of them.
        SceneNode& row = ui_kit::Panel(content, "Row");
        auto& binder = row.AddComponent<SliderBinder>();
        binder.nameText = ui_kit::Label(row, "Name", Top(-390, y, {240, kRowHeight}), "", kText,
                                        kPaper, TextAlign::Left);
        binder.valueText = ui_kit::Label(row, "Value", Top(400, y, {220, kRowHeight}), "", 60,
                                         kPaper, TextAlign::Right);
        // The box is invisible but still has an image, since Box adds one even for a transparent
        // fill. That image takes the presses over the full height of the row; a transparent Panel
        // would have none to switch on.
        SceneNode& track = ui_kit::Box(row, "Slider", Top(30, y, {540, kRowHeight}), {0, 0, 0, 0});
        track.GetComponent<engine::UiImage>()->raycastTarget = true;
        auto& slider = track.AddComponent<engine::UiSlider>();
        slider.handleSize = 84;
        slider.trackColor = {0.35f, 0.35f, 0.42f, 1};
        slider.fillColor = kAccent;
        slider.onValueChanged.Add(binder, &SliderBinder::ValueChange);
        plan.slider.range = plan.range;
        plan.slider.slider = binder;
        y -= 190;
    }
    auto& reset = WideButton(content, "RESET CAMERA", -1330, kWarn);
    // Cast to the base for the same reason as in ToggleRow: OnReset and Close are named through
    // BaseSettingPanel.
    reset.onClick.Add(static_cast<BaseSettingPanel&>(camera), &BaseSettingPanel::OnReset);
    auto& back = WideButton(content, "BACK", -1510, kControl);
    back.onClick.Add(static_cast<BaseSettingPanel&>(camera), &BaseSettingPanel::Close);
}

// The component sits on an outer node and gets an inner one as its panel, so switching the panel
// off would leave the component's own node active. Unlike the camera's component, it lives under
// the settings root and is inactive whenever the root is.
void ControlPanel(SceneNode& root) {
    SceneNode& node = ui_kit::Panel(root, "Controls");
    auto& control = node.AddComponent<ControlSetting>();
    control._panelIDs = PanelIDs::Control;
    SceneNode& content = ui_kit::Panel(node, "Controls panel");
    control.panel = content;
    Title(content, "CONTROLS");
    auto& help =
        ui_kit::Label(content, "How to play", Top(0, -800, {900, 900}),
                      "Swipe left or right to turn the free tower section a quarter turn.\n\n"
                      "When an open window faces you, press JUMP to climb one section.\n\n"
                      "A knight in the window, a blank wall or empty air means a fall.\n\n"
                      "Reach the dome at the top to win the level.",
                      60, kPaper, TextAlign::Top);
    // The text is cut into paragraphs only, so the lines have to break at the label's width of
    // 900.
    help.wrap = true;
    ToggleRow<MotionSetting>(content, "Reduce motion", -1330);
    auto& back = WideButton(content, "BACK", -1510, kControl);
    back.onClick.Add(static_cast<BaseSettingPanel&>(control), &BaseSettingPanel::Close);
}

// Meant for a pair on one line: at x = -235 and 235, two buttons 430 wide leave a gap of 40
// between them.
void PanelButton(SceneNode& list, const std::string& caption, float x, PanelIDs id) {
    auto& button =
        ui_kit::Button(list, caption, Top(x, -1470, {430, kRowHeight}), caption, kControl, kText);
    auto& opens = button.node().AddComponent<SettingPanelButton>();
    // The button is given the list as its background node along with the id of the panel it opens.
    opens.settingBG = list;
    opens.panelID = id;
    button.onClick.Add(opens, &SettingPanelButton::OnClick);
}

}  // namespace

NodeSwitch& BuildSettingsScreen(engine::Scene& scene, SceneNode& canvas, const GameAssets& assets) {
    SceneNode& root = ui_kit::Panel(canvas, "Settings", kScreen, true);
    auto& settings = root.AddComponent<Settings>();
    auto& screen = root.AddComponent<NodeSwitch>();
    // The switch sits on the very node it shows and hides, so opening the screen needs a call from
    // outside through the returned reference.
    screen.target = root;

    SceneNode& list = ui_kit::Panel(root, "Settings list");
    Title(list, "SETTINGS");
    ToggleRow<AudioSetting>(list, "Mute sound", -300);
    ToggleRow<VibrationSetting>(list, "Vibration", -470);
    LevelNumber& level = LevelRow(list);
    ResetControls(root, list, -1300, level);
    PanelButton(list, "CAMERA", -235, PanelIDs::Camera);
    PanelButton(list, "CONTROLS", 235, PanelIDs::Control);
    auto& close = WideButton(list, "CLOSE", -1640, kGo);
    // Both handlers are needed: OnClose belongs to the settings, and Hide is what switches the
    // screen off.
    close.onClick.Add(settings, &Settings::OnClose);
    close.onClick.Add(screen, &NodeSwitch::Hide);
    const GameSetting& game = assets.gameSetting;
    ui_kit::Label(list, "Footer", Top(0, -1820, {1000, 80}), game.gameName + " " + game.version, 44,
                  {1, 1, 1, 0.6f});

    CameraPanel(scene, root, assets);
    ControlPanel(root);
    // The list, the dialog and both panels hang from the root, so this one call hides them all
    // without changing their own active flags.
    root.SetActive(false);
    return screen;
}
