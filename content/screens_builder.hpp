#pragma once

#include <memory>

#include "content/game_assets.hpp"
#include "content/level_data.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"

class LMLevelRecord;
class MainMenuUI;
class UMGameplay;
namespace engine {
class UiButton;
}

// The UI of the game scene and the nodes other parts of the scene are wired to.
struct Screens {
    engine::Ref<engine::UiButton> tapToPlay;
    engine::Ref<engine::UiButton> jump;  // its node is the one the climb shows and hides
    engine::Ref<engine::SceneNode> swipeLeftHint, swipeRightHint;
    engine::Ref<engine::SceneNode> levelFail;  // the panel shown after a fall
    engine::Ref<engine::SceneNode> menu;       // the main-menu panel
    engine::Ref<LMLevelRecord> record;         // keeps the stars and shows them on the card
    engine::Ref<UMGameplay> levelLabel;        // writes the climb's title
    engine::Ref<engine::UiButton> daily;       // the daily tower, shown when it is offered
    engine::Ref<engine::UiText> dailyLine;     // under it: today's result or the streak
};

// Builds the canvas with the four state panels and the tutorial hints, and the responders that
// switch the panels (bound to the game-state event).
// `levels` gives the name labels the levels' names.
Screens BuildScreens(engine::Scene& scene, const GameAssets& assets,
                     const std::shared_ptr<const LevelsFile>& levels);
