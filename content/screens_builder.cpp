#include "content/screens_builder.hpp"

#include <functional>

#include "content/level_name_label.hpp"
#include "content/menu_level_label.hpp"
#include "content/node_switch.hpp"
#include "content/palette.hpp"
#include "content/settings_screen_builder.hpp"
#include "content/ui_kit.hpp"
#include "content/wiring.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/authored_names.hpp"
#include "game/flow/lm_level_record.hpp"
#include "game/flow/load_scene.hpp"
#include "game/flow/um_gameplay.hpp"
#include "game/flow/um_level_complete.hpp"
#include "game/flow/um_level_fail.hpp"
#include "game/flow/um_main_menu.hpp"
#include "game/gameplay/clicker_finger.hpp"
#include "game/gameplay/swipe_hint_finger.hpp"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using ui_kit::Place;

namespace {

using namespace palette;

// Gives a label the name of the level on show.
using LevelNames = std::function<void(engine::UiText& label)>;

// A rounded shape with a dark rim, so it reads over the sky as well as over a hint's backing.
void RimmedShape(SceneNode& parent, const std::string& name, const Place& place, Rgba fill,
                 float cornerRadius) {
    constexpr float kRim = 8;
    ui_kit::Box(parent, name + " rim", {place.anchor, place.offset, place.size + Vec2{kRim, kRim}},
                {kInk.r, kInk.g, kInk.b, 0.6f}, cornerRadius + kRim / 2);
    ui_kit::Box(parent, name, place, fill, cornerRadius);
}

// A pointing hand whose fingertip is its node's centre; it slides along the hint's track.
void HintHand(SceneNode& hint, float dir) {
    constexpr float kTrackY = -70;
    constexpr float kReach = 200;
    SceneNode& hand = ui_kit::Box(hint, "Hand", {{0.5f, 0.5f}, {0, 0}, {80, 80}},
                                  {kPaper.r, kPaper.g, kPaper.b, 0.4f}, 40);
    RimmedShape(hand, "Index", {{0.5f, 0.5f}, {0, -55}, {46, 120}}, kPaper, 23);
    RimmedShape(hand, "Fist", {{0.5f, 0.5f}, {18, -140}, {110, 100}}, kPaper, 40);
    RimmedShape(hand, "Thumb", {{0.5f, 0.5f}, {-40, -125}, {36, 72}}, kPaper, 18);
    auto& finger = hand.AddComponent<SwipeHintFinger>();
    finger.from = {-dir * kReach, kTrackY};
    finger.to = {dir * kReach, kTrackY};
    finger.TakeParts();
}

// Shown low on the screen, where the jump button stands when it is shown (never together with
// a hint), so the player and the section that turns stay in view: the words, a track with an
// arrowhead in the swipe's direction, and a hand that makes the stroke along it.
SceneNode& Hint(SceneNode& parent, const std::string& name, const std::string& text, float dir) {
    SceneNode& hint = ui_kit::Box(parent, name, {{0.5f, 0}, {0, 440}, {760, 320}},
                                  {0.1f, 0.1f, 0.16f, 0.55f}, 48);
    ui_kit::Label(hint, "Text", {{0.5f, 0.5f}, {0, 75}, {700, 110}}, text, 72, kPaper);
    // The arrowhead's glyph stands past the bar's end, so the bar is shifted back by as much.
    ui_kit::Box(hint, "Track", {{0.5f, 0.5f}, {-dir * 12, -70}, {440, 12}},
                {kPaper.r, kPaper.g, kPaper.b, 0.5f}, 6);
    ui_kit::Label(hint, "Arrow", {{0.5f, 0.5f}, {dir * 210, -76}, {90, 90}}, dir > 0 ? ">" : "<",
                  96, kAccent);
    HintHand(hint, dir);
    hint.SetActive(false);
    return hint;
}

// The level-complete panel: a card in the lower half, so the hero and the queen stay in view
// above it, with the level's name and, under it, what the level earned.
SceneNode& CompletePanel(SceneNode& canvasNode, const LevelNames& names, LMLevelRecord& record) {
    SceneNode& panel = ui_kit::Panel(canvasNode, ScreenNames::LevelComplete, {0, 0, 0, 0.12f});
    SceneNode& card = ui_kit::Box(panel, "Card", {{0.5f, 0}, {0, 530}, {900, 760}}, kPaper, 60);
    ui_kit::Label(card, "Title", {{0.5f, 0}, {0, 620}, {860, 160}}, "Level complete!", 110, kInk);
    auto& name =
        ui_kit::Label(card, "Level name", {{0.5f, 0}, {0, 470}, {820, 90}}, "", 64, kInkSoft);
    names(name);
    // Under the name: the stars won, then par, swipes and the level's place.
    SceneNode& stars = ui_kit::Panel(card, "Stars");
    for (std::size_t i = 0; i < record.stars.size(); ++i)
        record.stars[i] =
            ui_kit::Box(stars, "Star " + std::to_string(i + 1),
                        {{0.5f, 0}, {150 * (static_cast<float>(i) - 1), 375}, {100, 100}},
                        LMLevelRecord::kUnlit, 50)
                .GetComponent<engine::UiImage>();
    record.result = ui_kit::Label(stars, "Result", {{0.5f, 0}, {0, 292}, {860, 60}}, "", 44, kInk);
    auto& next =
        ui_kit::Button(card, ScreenNames::Next, {{0.5f, 0}, {0, 160}, {560, 200}}, "NEXT", kGo, 90);
    next.onClick.Add(panel.AddComponent<LoadScene>(), &LoadScene::LoadGivenScene);
    panel.SetActive(false);
    return panel;
}

SceneNode& FailPanel(SceneNode& canvasNode) {
    SceneNode& panel = ui_kit::Panel(canvasNode, ScreenNames::LevelFail, {0, 0, 0, 0.35f});
    ui_kit::Box(panel, "Card", {{0.5f, 0.5f}, {0, 80}, {900, 760}}, kPaper, 60);
    ui_kit::Label(panel, "Title", {{0.5f, 0.5f}, {0, 260}, {860, 200}}, "You fell!", 110, kInk);
    auto& retry = ui_kit::Button(panel, ScreenNames::Retry, {{0.5f, 0.5f}, {0, -120}, {600, 220}},
                                 "RETRY", kWarn, 90);
    retry.onClick.Add(panel.AddComponent<LoadScene>(), &LoadScene::LoadGivenScene);
    panel.SetActive(false);
    return panel;
}

}  // namespace

Screens BuildScreens(engine::Scene& scene, const GameAssets& assets,
                     const std::shared_ptr<const LevelsFile>& levels) {
    Screens s;
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    canvasNode.layer = engine::kUILayer;
    auto& canvas = canvasNode.AddComponent<engine::Canvas>();
    // Each name label shows the name of the level on show. Its writer sits on the canvas, which
    // is always active, so a panel shown later has the name in its first frame.
    const LevelNames names = [&](engine::UiText& label) {
        auto& writer = canvasNode.AddComponent<LevelNameLabel>();
        writer._currentLevel.UseConstant = false;
        writer._currentLevel.Variable = assets.levelIndex;
        writer.levels = levels;
        writer.label = label;
    };

    // Main menu: title, the level's number and name on a plate under it (clear of the player),
    // and a large play control over the lower half.
    SceneNode& menu = ui_kit::Panel(canvasNode, ScreenNames::MainMenu);
    SceneNode& banner = ui_kit::Box(menu, "Banner", {{0.5f, 1}, {0, -330}, {980, 260}},
                                    {1, 0.98f, 0.94f, 0.88f}, 70);
    ui_kit::Label(banner, "Title", {{0.5f, 0.5f}, {0, 0}, {960, 220}}, "Castle Climb", 150, kInk);
    SceneNode& plate = ui_kit::Box(menu, "Level plate", {{0.5f, 1}, {0, -610}, {720, 230}},
                                   {1, 0.98f, 0.94f, 0.94f}, 60);
    // Beside SETTINGS, with the day's result under it.
    auto& daily = ui_kit::Button(menu, ScreenNames::Daily, {{0.5f, 0}, {260, 250}, {460, 160}},
                                 "DAILY", {0.55f, 0.32f, 0.66f, 1}, 72);
    daily.node().SetActive(false);
    s.daily = daily;
    s.dailyLine =
        ui_kit::Label(daily.node(), "Daily line", {{0.5f, 0}, {0, -60}, {640, 70}}, "", 44, kInk);
    auto& menuLevel = menu.AddComponent<MenuLevelLabel>();
    menuLevel._startLevel = wiring::SharedLevel(assets);
    menuLevel.label =
        ui_kit::Label(plate, "Level number", {{0.5f, 0.5f}, {0, 45}, {680, 110}}, "", 88, kInk);
    names(
        ui_kit::Label(plate, "Level name", {{0.5f, 0.5f}, {0, -55}, {680, 80}}, "", 60, kInkSoft));
    auto& play = ui_kit::Button(menu, ScreenNames::TapToPlay, {{0.5f, 0}, {0, 520}, {760, 260}},
                                "TAP TO PLAY", kGo, 96);
    s.tapToPlay = play;

    // In game: the level on a plate in the top left corner (the pause control has the other),
    // and the jump button.
    SceneNode& inGame = ui_kit::Panel(canvasNode, ScreenNames::InGame);
    SceneNode& levelPlate = ui_kit::Box(inGame, "Level plate", {{0, 1}, {210, -150}, {360, 150}},
                                        {1, 0.98f, 0.94f, 0.94f}, 50);
    auto& levelLabel =
        ui_kit::Label(levelPlate, "Level label", {{0.5f, 0.5f}, {0, 0}, {340, 130}}, "", 68, kInk);
    auto& jump = ui_kit::Button(inGame, ScreenNames::Jump, {{0.5f, 0}, {0, 300}, {360, 360}},
                                "JUMP", kAccent, 96);
    jump.node().SetActive(false);
    s.jump = jump;
    s.swipeRightHint = Hint(inGame, "Swipe right hint", "Swipe right", 1);
    s.swipeLeftHint = Hint(inGame, "Swipe left hint", "Swipe left", -1);
    inGame.SetActive(false);

    SceneNode& recordNode = scene.CreateNode("Level record");
    auto& record = recordNode.AddComponent<LMLevelRecord>();
    wiring::Listen(recordNode, record, assets.gameStateEvent);
    s.record = record;
    SceneNode& levelComplete = CompletePanel(canvasNode, names, record);
    SceneNode& levelFail = FailPanel(canvasNode);
    s.levelFail = levelFail;
    s.menu = menu;

    // Settings, over everything else: from the menu, and from the climb as its pause.
    NodeSwitch& opensSettings = BuildSettingsScreen(scene, canvasNode, assets);
    auto& settingsButton =
        ui_kit::Button(menu, "Settings button", {{0.5f, 0}, {-260, 250}, {460, 160}}, "SETTINGS",
                       {0.27f, 0.36f, 0.62f, 1}, 72);
    settingsButton.onClick.Add(opensSettings, &NodeSwitch::Show);
    auto& pause =
        ui_kit::Button(inGame, "Pause", {{1, 1}, {-110, -150}, {160, 160}}, "II", kInk, 80);
    pause.onClick.Add(opensSettings, &NodeSwitch::Show);

    // The tutorial's finger follows the pointer and pulses on every press.
    SceneNode& finger =
        ui_kit::Box(inGame, "Finger", {{0, 0}, {0, 0}, {90, 90}}, {1, 1, 1, 0.45f}, 45);
    finger.AddComponent<ClickerFinger>().parentCanvas = canvas;

    // The screen responders, bound to the one game-state event.
    SceneNode& responders = scene.CreateNode("Screen responders");
    auto& um = responders.AddComponent<UMMainMenu>();
    um._mainMenu.Panel = menu;
    wiring::Listen(responders, um, assets.gameStateEvent);
    auto& ug = responders.AddComponent<UMGameplay>();
    ug._startLevel = wiring::SharedLevel(assets);
    ug._gameplay.LevelText = "Level ";
    ug._gameplay.levelNumber = levelLabel;
    ug._gameplay.Panel = inGame;
    wiring::Listen(responders, ug, assets.gameStateEvent);
    s.levelLabel = ug;
    auto& uc = responders.AddComponent<UMLevelComplete>();
    uc._levelComplete.Panel = levelComplete;
    wiring::Listen(responders, uc, assets.gameStateEvent);
    auto& uf = responders.AddComponent<UMLevelFail>();
    uf._levelFail.Panel = levelFail;
    wiring::Listen(responders, uf, assets.gameStateEvent);
    return s;
}
