#include "content/game_scene.hpp"

#include "content/cart_builder.hpp"
#include "content/developer_aids.hpp"
#include "content/game_assets.hpp"
#include "content/layout.hpp"
#include "content/level_castle.hpp"
#include "content/level_generator.hpp"
#include "content/player_builder.hpp"
#include "content/progress_notice.hpp"
#include "content/scene_kit.hpp"
#include "content/screens_builder.hpp"
#include "content/sound_builder.hpp"
#include "content/wiring.hpp"
#include "engine/io/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "game/camera/smooth_camera.hpp"
#include "game/core/authored_names.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/flow/daily_tower.hpp"
#include "game/flow/gameplay.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/lm_gameplay.hpp"
#include "game/flow/lm_level_complete.hpp"
#include "game/flow/lm_level_fail.hpp"
#include "game/flow/lm_main_menu.hpp"
#include "game/flow/main_menu_ui.hpp"
#include "game/flow/theme_manager.hpp"
#include "game/flow/um_gameplay.hpp"
#include "game/flow/update_game_state_variable.hpp"
#include "game/flow/vfxm_level_complete.hpp"
#include "game/gameplay/hearts.hpp"
#include "game/gameplay/player_controller.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/rope_length_controller.hpp"
#include "game/gameplay/touch_controller.hpp"
#include "game/gameplay/tutorial_manager.hpp"
#include "game/presentation/camera_shake.hpp"
#include "game/presentation/strike_reaction.hpp"
#include "game/presentation/swipe_feel.hpp"
#include "game/presentation/wall_dust.hpp"
#include "game/settings/game_setting.hpp"
#include "game/tools/child_rename.hpp"

using engine::SceneNode;
using engine::Vec3;

namespace {

// Pass true for playWhenShown when the effect is to be fired by activating its node; the callers
// that do so switch the node off once it is set up. Pass false when another component holds the
// effect itself, as with the confetti and the wall dust.
engine::ParticleEffect& Effect(SceneNode& parent, const std::string& name, Vec3 position,
                               engine::ParticleEffect::Shape shape, bool playWhenShown) {
    SceneNode& node = parent.CreateChild(name);
    node.localPosition = position;
    auto& effect = node.AddComponent<engine::ParticleEffect>();
    effect.shape = shape;
    effect.playOnEnable = playWhenShown;
    return effect;
}

// Keeps the file's order, so a theme's position here is its position in the levels file. The four
// colours are filled by position: sky, equator, ground, fog.
std::vector<ThemeManager::ThemeColor> Themes(const LevelsFile& levels) {
    std::vector<ThemeManager::ThemeColor> themes;
    for (const ThemeData& t : levels.themes) {
        ThemeManager::ThemeColor theme;
        theme.lightColor = {t.sky, t.equator, t.ground, t.fog};
        themes.push_back(theme);
    }
    return themes;
}

// The level flow: the level manager with the levels, the analytics hook, themes, swipes and the
// tutorial. It comes first, so the shared level number is set before anything else is created.
// What one load of the scene plays: the levels file, or the daily tower of a day.
struct Play {
    std::shared_ptr<const LevelsFile> levels;
    int dailyDay = -1;  // the daily tower's day number, or -1
    bool daily() const { return dailyDay >= 0; }
    // The daily tower's number in its series, counted from the first day it is offered.
    int dailyNumber() const {
        // The + 1 makes the first day number 1: 1 January of kFirstYear gives 1, and 1 February,
        // 31 days later, gives 32. Meaningful only when daily() is true.
        return dailyDay - engine::Date{DailyTower::kFirstYear, 1, 1}.DayNumber() + 1;
    }
};

SceneNode& BuildLevelFlow(engine::Scene& scene, const Play& play, const GameAssets& assets) {
    const std::shared_ptr<const LevelsFile>& levels = play.levels;
    SceneNode& flow = scene.CreateNode("Level flow");
    flow.AddComponent<AnatylicsEventsManager>();
    auto& manager = flow.AddComponent<LevelManager>();
    manager._startLevel = wiring::SharedLevel(assets);
    // Both lines are needed: the reference is switched from its constant to a variable, then
    // pointed at the shared level index.
    manager._currentLevel.UseConstant = false;
    manager._currentLevel.Variable = assets.levelIndex;
    // For a daily tower the theme level is a fixed dailyDay + 1, so day 0 gives 1, the same value
    // the shared level number starts from.
    auto& themes = flow.AddComponent<ThemeManager>();
    themes._themeColor = Themes(*levels);
    // A daily tower takes a theme by its day, whatever the level.
    themes._startLevel =
        play.daily() ? GenericReference<int>(play.dailyDay + 1) : wiring::SharedLevel(assets);

    // One stand-in per level; the level manager's choice builds its castle.
    SceneNode& container = scene.CreateNode("Levels");
    for (std::size_t i = 0; i < levels->levels.size(); ++i) {
        SceneNode& level = container.CreateChild(levels->levels[i].name);
        // Switched off before LevelCastle is added, so the fields set below, and those
        // BuildGameScene fills in later, are in place before the level is first activated.
        level.SetActive(false);
        auto& castle = level.AddComponent<LevelCastle>();
        castle.levels = levels;
        // Position in the shared levels list, so container children and list entries must stay in
        // the same order. A daily tower has the single index 0.
        castle.index = i;
        castle.dailyDay = play.dailyDay;
    }
    // Runs after the loop, when the container holds all its children.
    container.AddComponent<ChildRename>().RenameAll();
    manager.Levels = container;
    return container;
}

// The state responders of the level flow, the effects and the player, all on the one event.
void BindResponders(engine::Scene& scene, const GameAssets& assets, PlayerController& player,
                    engine::ParticleEffect& confetti, bool daily) {
    SceneNode& node = scene.CreateNode("Game flow");
    node.AddComponent<gameplay>()._gameStateEvent = assets.gameStateEvent;
    auto& variable = node.AddComponent<UpdateGameStateVariable>();
    variable._gameState.UseConstant = false;
    variable._gameState.Variable = assets.gameState;
    wiring::Listen(node, variable, assets.gameStateEvent);
    auto& vfx = node.AddComponent<VFXMLevelComplete>();
    vfx._levelComplete.Confetti = confetti;
    wiring::Listen(node, vfx, assets.gameStateEvent);
    wiring::Listen(node, node.AddComponent<LMMainMenu>(), assets.gameStateEvent);
    wiring::Listen(node, node.AddComponent<LMGameplay>(), assets.gameStateEvent);
    // A daily tower won leaves the saved level where it was.
    if (!daily) {
        auto& complete = node.AddComponent<LMLevelComplete>();
        complete._startLevel = wiring::SharedLevel(assets);
        wiring::Listen(node, complete, assets.gameStateEvent);
    }
    auto& fail = node.AddComponent<LMLevelFail>();
    fail._startLevel = wiring::SharedLevel(assets);
    wiring::Listen(node, fail, assets.gameStateEvent);
    // The controller belongs to the climber built earlier, but it is hooked to the event here with
    // the other responders.
    wiring::Listen(node, player, assets.gameStateEvent);
}

// Three nested nodes: the rig stands at the player and carries the look rotation, the pivot below
// it holds the position offset, and the camera sits on the pivot. The player and the screens must
// be built first, since their position and jump button are read here.
SmoothCamera& BuildCameraRig(engine::Scene& scene, const GameAssets& assets,
                             const engine::SceneNode& player, const Screens& screens) {
    SceneNode& rig = scene.CreateNode("Camera rig");
    rig.SetPosition(player.position());
    SceneNode& pivot = rig.CreateChild("Pivot");
    // Position, rotation and field of view start from the follow camera's current values, which
    // may include the player's own changes, so the view opens where that camera state wants it.
    pivot.localPosition = assets.followCamera.PosOffset();
    SceneNode& cameraNode = pivot.CreateChild("Main Camera");
    cameraNode.tag = engine::kMainCameraTag;
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.fieldOfView = assets.followCamera.deafultFOV;
    camera.backgroundFromFog = true;
    cameraNode.AddComponent<CameraShake>();
    rig.localRotation = engine::Quat::Euler(assets.followCamera.LookOffset());

    auto& driver = rig.AddComponent<SmoothCamera>();
    driver.jumpBtn = screens.jump->node();
    driver.pivot = pivot;
    driver.targetTag = Tags::Player;
    driver.updateType = SmoothCamera::UpdateType::LateInFrame;
    // These five states share the follow camera, and Complete gets the win camera. A state added
    // to PlayerState has no entry in this list until one is written here.
    for (PlayerState state : {PlayerState::MainMenu, PlayerState::Running,
                              PlayerState::FinalMomentum, PlayerState::Falling, PlayerState::Fail})
        driver.cameraStates.push_back({assets.followCamera, state});
    driver.cameraStates.push_back({assets.winCamera, PlayerState::Complete});
    return driver;
}

// Grass under the castle and a paved circle round its foot.
void BuildGround(engine::Scene& scene) {
    SceneNode& ground = scene.CreateNode("Ground");
    // Heights below are relative to this node: the grass is 0.4 thick and centred on it, so its
    // top lies at 0.2, or -3.4 in the scene.
    ground.localPosition = {0, -3.6f, 0};
    auto& grass = scene_kit::SharedMaterial("Grass", {0.28f, 0.48f, 0.26f, 1});
    auto& paving = scene_kit::SharedMaterial("Paving", {0.62f, 0.58f, 0.52f, 1});
    scene_kit::Shape(ground, "Grass", engine::MeshKind::Box, grass, {}, {80, 0.4f, 80});
    // Spans 0.21 to 0.23, just clear of the grass top at 0.2, so the two surfaces do not flicker
    // through each other.
    scene_kit::Shape(ground, "Paving", engine::MeshKind::Cylinder, paving, {0, 0.22f, 0},
                     {7, 0.02f, 7});
    // The same name and colour as the castle's dark sections, so the plinth matches them.
    auto& stone = scene_kit::SharedMaterial("StoneDark", {0.68f, 0.62f, 0.56f, 1});
    scene_kit::Shape(ground, "Plinth", engine::MeshKind::Box, stone, {0, 1.55f, 0},
                     {3.4f, 2.3f, 3.4f});
    BuildCart(ground);
}

// The daily tower when it was asked for and the clock can be believed; the levels file otherwise.
Play ChoosePlay(const std::shared_ptr<const LevelsFile>& levels,
                const std::optional<engine::Date>& today) {
    // The request is read before it is cleared, and cleared even when the date is unknown, so one
    // request affects one load and the next goes back to the levels file.
    const bool daily = DailyTower::requested && today;
    DailyTower::requested = false;
    // Leaves dailyDay at -1, which is what marks an ordinary play.
    if (!daily) return {levels};
    auto tower = std::make_shared<LevelsFile>();
    tower->levels.push_back(MakeDailyTower(*today));
    // The daily tower brings only its level; the themes come from the levels file so that
    // ThemeManager has some to choose from.
    tower->themes = levels->themes;
    return {tower, today->DayNumber()};
}

void BuildGameScene(engine::Scene& scene, const std::shared_ptr<const LevelsFile>& levels) {
    GameAssets assets = EnsureGameAssets();
    // Asked once and passed on, so the choice of tower and the menu's daily line agree even if
    // midnight passes during the build.
    const std::optional<engine::Date> today = DailyTower::Today();
    const Play play = ChoosePlay(levels, today);
    SceneNode& levelContainer = BuildLevelFlow(scene, play, assets);
    SoundManager& sound = BuildSoundManager(scene);
    BuildGround(scene);
    Screens screens = BuildScreens(scene, assets, play.levels);
    for (int i = 0; i < levelContainer.childCount(); ++i) {
        auto* castle = levelContainer.GetChild(i).GetComponent<LevelCastle>();
        castle->sounds = sound;
        castle->record = screens.record;
    }
    Climber climber = BuildClimber(scene);

    SceneNode& effects = scene.CreateNode("Effects");
    engine::ParticleEffect& confetti = Effect(*climber.player, "Confetti", {0, 2.2f, 0},
                                              engine::ParticleEffect::Shape::Confetti, false);
    auto& hearts = Effect(*climber.player, "Hearts", {0, 1.6f, -0.3f},
                          engine::ParticleEffect::Shape::Heart, true);
    hearts.palette = {{0.95f, 0.25f, 0.35f, 1}, {1.0f, 0.45f, 0.6f, 1}, {0.85f, 0.15f, 0.3f, 1}};
    hearts.burstCount = 40;
    hearts.speed = 3;
    hearts.gravity = -0.5f;  // hearts float up
    hearts.node().SetActive(false);
    auto& sparkles = Effect(*climber.player, "Sparkles", {0, 1.6f, -0.3f},
                            engine::ParticleEffect::Shape::Confetti, true);
    sparkles.node().SetActive(false);
    // The switch sits on the effects node, which stays active, because the nodes it controls start
    // inactive.
    auto& heartsSwitch = effects.AddComponent<Hearts>();
    heartsSwitch.hearts = hearts.node();
    heartsSwitch.partilces = sparkles.node();
    auto& fallDust = Effect(*climber.holder, "Fall dust", {0, -0.5f, 0},
                            engine::ParticleEffect::Shape::Confetti, true);
    fallDust.palette = {{0.55f, 0.5f, 0.45f, 1}, {0.7f, 0.66f, 0.6f, 1}};
    fallDust.node().SetActive(false);
    // Parented to the effects node rather than the holder, so the climber does not carry it along.
    // Its palette is taken from the fall dust, which must be coloured first.
    auto& wallDust =
        Effect(effects, "Wall dust", {}, engine::ParticleEffect::Shape::Confetti, false);
    wallDust.palette = fallDust.palette;
    wallDust.burstCount = 40;
    wallDust.speed = 1.6f;
    wallDust.spread = 1;
    wallDust.gravity = 0.6f;
    wallDust.lifetime = 0.9f;
    wallDust.size = 0.12f;
    climber.holder->AddComponent<WallDust>().dust = wallDust;

    SmoothCamera& camera = BuildCameraRig(scene, assets, *climber.player, screens);
    auto& reaction = climber.player->AddComponent<StrikeReaction>();
    for (int i = 0; i < levelContainer.childCount(); ++i)
        levelContainer.GetChild(i).GetComponent<LevelCastle>()->strikes = reaction;
    climber.rope->cameraScript = camera;
    climber.rope->particles = fallDust.node();
    climber.rope->jumpButton = screens.jump->node();
    // The same hearts node is also given to the Hearts switch above, so two components refer to
    // it.
    climber.ropeLength->hearts = hearts.node();
    screens.jump->onClick.Add(*climber.rope, &RopeController::Jump);

    SceneNode& input = scene.CreateNode("Input");
    auto& touch = input.AddComponent<TouchController>();
    // Level numbers start at 1, so the constant 0 given for a daily tower cannot be taken for the
    // first level.
    auto& tutorial = input.AddComponent<TutorialManager>();
    // The tutorial teaches on the first level only, never on a daily tower.
    tutorial._startLevel = play.daily() ? GenericReference<int>(0) : wiring::SharedLevel(assets);
    tutorial.swipeLeftT = screens.swipeLeftHint;
    tutorial.swipeRightT = screens.swipeRightHint;
    tutorial.jumpBtn = screens.jump->node();
    // The tutorial and SwipeFeel share this one TouchController.
    tutorial.touchController = touch;
    input.AddComponent<SwipeFeel>().touch = touch;

    // Needs the climber's controller and the confetti, so it comes after both.
    BindResponders(scene, assets, *climber.controller, confetti, play.daily());

    if (assets.gameSetting.developmentMode) BuildDeveloperAids(scene);
    if (engine::DataFolder::readOnly()) BuildProgressNotice(scene);

    // Last, so that every responder listens when the menu is announced.
    SceneNode& menu = scene.CreateNode("Main menu announcer");
    auto& mainMenu = menu.AddComponent<MainMenuUI>();
    mainMenu._gameStateEvent = assets.gameStateEvent;
    screens.tapToPlay->onClick.Add(mainMenu, &MainMenuUI::OnTapToPlay);
    // A daily load shows its own number, such as "Daily 32", in place of the saved level, and adds
    // PlayAtStart with the menu to act on.
    if (play.daily()) {
        screens.levelLabel->_gameplay.LevelText = "Daily ";
        screens.levelLabel->_startLevel = GenericReference<int>(play.dailyNumber());
        menu.AddComponent<PlayAtStart>().menu = mainMenu;
    } else if (today) {
        // Reached only on an ordinary load with a known date; without a date the daily button is
        // neither activated nor wired.
        screens.daily->node().SetActive(true);
        screens.daily->onClick.Add(menu.AddComponent<DailyTower>(), &DailyTower::OnTapDaily);
        auto& line = menu.AddComponent<DailyMenuLabel>();
        line.label = screens.dailyLine;
        line.today = today->DayNumber();
    }
    // Comes at the end because it takes the player, the holder, the jump button and the fail
    // screen together.
    BindSounds(scene, sound, assets,
               {*climber.player, *climber.holder, *screens.jump, *screens.levelFail});
}

}  // namespace

// Copies the levels into shared storage held by the builder, so the caller's object may go away
// and later loads reuse the same copy. Nothing is built until the scene manager runs the builder.
void RegisterGameScene(const LevelsFile& levels) {
    auto shared = std::make_shared<const LevelsFile>(levels);
    engine::SceneManager::Register(
        SceneNames::GameScene, [shared](engine::Scene& scene) { BuildGameScene(scene, shared); });
}
