#include "content/screens_builder.hpp"

#include "content/menu_level_label.hpp"
#include "content/node_switch.hpp"
#include "content/palette.hpp"
#include "content/settings_screen_builder.hpp"
#include "content/ui_kit.hpp"
#include "content/wiring.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/flow/lm_level_record.hpp"
#include "game/flow/load_scene.hpp"
#include "game/flow/um_gameplay.hpp"
#include "game/flow/um_level_complete.hpp"
#include "game/flow/um_level_fail.hpp"
#include "game/flow/um_main_menu.hpp"
#include "game/gameplay/clicker_finger.hpp"

using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using ui_kit::Place;

namespace {

using namespace palette;

// Shown high on the screen, clear of the player and the jump button.
SceneNode& Hint(SceneNode& parent, const std::string& name, const std::string& text, float dir) {
    SceneNode& hint = ui_kit::Box(parent, name, {{0.5f, 1}, {0, -420}, {760, 200}},
                                  {0.1f, 0.1f, 0.16f, 0.55f}, 48);
    ui_kit::Label(hint, "Text", {{0.5f, 0.5f}, {dir * 40, 0}, {640, 120}}, text, 72, kPaper);
    ui_kit::Label(hint, "Arrow", {{0.5f, 0.5f}, {dir * 300, 0}, {120, 120}}, dir > 0 ? ">>" : "<<",
                  84, kAccent);
    hint.SetActive(false);
    return hint;
}

}  // namespace

Screens BuildScreens(engine::Scene& scene, const GameAssets& assets) {
    Screens s;
    SceneNode& canvasNode = scene.CreateNode("Canvas");
    canvasNode.layer = engine::kUILayer;
    auto& canvas = canvasNode.AddComponent<engine::Canvas>();

    // Main menu: title, level number and a large play control over the lower half.
    SceneNode& menu = ui_kit::Panel(canvasNode, "Main menu");
    SceneNode& banner = ui_kit::Box(menu, "Banner", {{0.5f, 1}, {0, -330}, {980, 260}},
                                    {1, 0.98f, 0.94f, 0.88f}, 70);
    ui_kit::Label(banner, "Title", {{0.5f, 0.5f}, {0, 0}, {960, 220}}, "Castle Climb", 150, kInk);
    auto& play = ui_kit::Button(menu, "Tap to play", {{0.5f, 0}, {0, 520}, {760, 260}},
                                "TAP TO PLAY", kGo, 96);
    s.tapToPlay = play;
    auto& menuLevel = menu.AddComponent<MenuLevelLabel>();
    menuLevel._startLevel = wiring::SharedLevel(assets);
    menuLevel.label =
        ui_kit::Label(menu, "Level number", {{0.5f, 0}, {0, 760}, {700, 140}}, "", 100, kInk);

    // In game: the level label and the jump button.
    SceneNode& inGame = ui_kit::Panel(canvasNode, "In game");
    auto& levelLabel =
        ui_kit::Label(inGame, "Level label", {{0.5f, 1}, {0, -150}, {800, 140}}, "", 88, kInk);
    auto& jump =
        ui_kit::Button(inGame, "Jump", {{0.5f, 0}, {0, 300}, {360, 360}}, "JUMP", kAccent, 96);
    jump.node().SetActive(false);
    s.jump = jump;
    s.swipeRightHint = Hint(inGame, "Swipe right hint", "Swipe right", 1);
    s.swipeLeftHint = Hint(inGame, "Swipe left hint", "Swipe left", -1);
    inGame.SetActive(false);

    // End panels, each with the control that loads the game scene again.
    auto endPanel = [&](const std::string& name, const std::string& title,
                        const std::string& caption, Rgba color) -> SceneNode& {
        SceneNode& panel = ui_kit::Panel(canvasNode, name, {0, 0, 0, 0.35f});
        ui_kit::Box(panel, "Card", {{0.5f, 0.5f}, {0, 80}, {900, 760}}, kPaper, 60);
        ui_kit::Label(panel, "Title", {{0.5f, 0.5f}, {0, 260}, {860, 200}}, title, 110, kInk);
        auto& button = ui_kit::Button(panel, caption, {{0.5f, 0.5f}, {0, -120}, {600, 220}},
                                      caption, color, 90);
        auto& loader = panel.AddComponent<LoadScene>();
        button.onClick.Add(loader, &LoadScene::LoadGivenScene);
        panel.SetActive(false);
        return panel;
    };
    SceneNode& levelComplete = endPanel("Level complete", "Level complete!", "NEXT", kGo);
    SceneNode& levelFail = endPanel("Level fail", "You fell!", "RETRY", kWarn);
    s.levelFail = levelFail;
    s.menu = menu;

    // Under the title of the complete card: the stars won, then par, swipes and the level's place.
    SceneNode& starsRow = ui_kit::Panel(levelComplete, "Stars");
    SceneNode& recordNode = scene.CreateNode("Level record");
    auto& record = recordNode.AddComponent<LMLevelRecord>();
    wiring::Listen(recordNode, record, assets.gameStateEvent);
    for (std::size_t i = 0; i < record.stars.size(); ++i) {
        SceneNode& star =
            ui_kit::Box(starsRow, "Star " + std::to_string(i + 1),
                        {{0.5f, 0.5f}, {150 * (static_cast<float>(i) - 1), 130}, {110, 110}},
                        LMLevelRecord::kUnlit, 55);
        record.stars[i] = star.GetComponent<engine::UiImage>();
    }
    record.result =
        ui_kit::Label(starsRow, "Result", {{0.5f, 0.5f}, {0, 30}, {860, 80}}, "", 48, kInk);
    s.record = record;

    // Settings, over everything else: from the menu, and from the climb as its pause.
    NodeSwitch& opensSettings = BuildSettingsScreen(scene, canvasNode, assets);
    auto& settingsButton =
        ui_kit::Button(menu, "Settings button", {{0.5f, 0}, {0, 250}, {520, 160}}, "SETTINGS",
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
    ug._gameplay.levelNumber = levelLabel;
    ug._gameplay.Panel = inGame;
    wiring::Listen(responders, ug, assets.gameStateEvent);
    auto& uc = responders.AddComponent<UMLevelComplete>();
    uc._levelComplete.Panel = levelComplete;
    wiring::Listen(responders, uc, assets.gameStateEvent);
    auto& uf = responders.AddComponent<UMLevelFail>();
    uf._levelFail.Panel = levelFail;
    wiring::Listen(responders, uf, assets.gameStateEvent);
    return s;
}
