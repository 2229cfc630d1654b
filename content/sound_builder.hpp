#pragma once

#include "content/game_assets.hpp"
#include "engine/scene/scene.hpp"

class SoundManager;
class SoundSettings;
namespace engine {
class UiButton;
}

// The nodes of the scene whose moments have a sound.
struct SoundCues {
    engine::SceneNode& player;
    engine::SceneNode& ropeHolder;
    engine::UiButton& jump;
    engine::SceneNode& levelFail;  // the panel shown after a fall
};

// The game's mixer, clips (content/sounds, made by make_sounds.sh there) and sound catalogue:
// made on the first call of a process, found again by name on every later one.
SoundSettings& EnsureSoundAssets();

// The scene's sound manager on a node of its own; build it before anything that plays sound.
SoundManager& BuildSoundManager(engine::Scene& scene);

// Binds the responders that play the sounds: the game-state event, the swipe and player-state
// signals, the jump button and a click on every button of the scene, so call it once every
// control is built.
void BindSounds(engine::Scene& scene, SoundManager& manager, const GameAssets& assets,
                const SoundCues& cues);

// Each knight of `castle` attacks with a clang, heard where the knight stands.
void BindKnightSounds(engine::SceneNode& castle, SoundManager& manager);
