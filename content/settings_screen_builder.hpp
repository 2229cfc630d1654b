#pragma once

#include "content/game_assets.hpp"
#include "content/node_switch.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"

// Builds the settings screen, hidden, over the rest of `canvas`: the sound and vibration
// toggles, the level field with its number pad, the progress reset with its confirmation, the
// camera and controls panels, the close control and the footer. The camera panel's component
// sits outside the screen, so the saved camera offsets apply from the start of the scene. Returns
// the switch that shows (opens) and hides the screen.
NodeSwitch& BuildSettingsScreen(engine::Scene& scene, engine::SceneNode& canvas,
                                const GameAssets& assets);
