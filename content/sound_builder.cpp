#include "content/sound_builder.hpp"

#include <memory>
#include <string>
#include <vector>

#include "content/wiring.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/ui/button.hpp"
#include "game/audio/sm_game_state.hpp"
#include "game/audio/sm_player_state.hpp"
#include "game/audio/sm_shown.hpp"
#include "game/audio/sm_swipe.hpp"
#include "game/audio/sm_wall_fall.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/audio/sound_settings.hpp"
#include "game/core/authored_names.hpp"
#include "game/gameplay/knight.hpp"

using engine::SceneNode;

namespace {

struct Entry {
    const char* name;
    const char* file;
    SoundType type;
    float volume;
    bool loop = false;
};

// The catalogue in authoring order, named after the sounds (the nodes of their sources carry
// these names, so they stay clear of the names of controls). Mono clips are heard where they
// are played; the stereo ones (music, click, the two jingles) as they are.
const Entry kCatalogue[] = {
    {"Music", "music.ogg", SoundType::Music, 1, true}, {"Click", "click.ogg", SoundType::UI, 0.8f},
    {"Swipe", "swipe.ogg", SoundType::SFX, 0.8f},      {"Leap", "jump.ogg", SoundType::SFX, 0.9f},
    {"Chime", "window.ogg", SoundType::SFX, 0.8f},     {"Clang", "knight.ogg", SoundType::SFX, 1},
    {"Fall", "fall.ogg", SoundType::SFX, 0.9f},        {"Cheer", "complete.ogg", SoundType::SFX, 1},
    {"Fail", "fail.ogg", SoundType::SFX, 0.9f},        {"Thud", "impact.ogg", SoundType::SFX, 1},
};

engine::AudioMixer& AuthorMixer() {
    auto& mixer = engine::Assets::Create<engine::AudioMixer>("Mixer-Game");
    mixer.ExposeVolume("volume", mixer.master());
    mixer.ExposeVolume("sfx", mixer.AddGroup("SFX", mixer.master()));
    mixer.ExposeVolume("ui", mixer.AddGroup("UI", mixer.master()));
    mixer.ExposeVolume("music", mixer.AddGroup("Music", mixer.master()));
    return mixer;
}

void AuthorCatalogue(SoundSettings& settings) {
    settings.audioMixer = AuthorMixer();
    // The music (-16 LUFS as made) sits 4 dB down, about 7 dB under the effects at their loudest,
    // so every action stands out above it.
    settings.musicVolume = 0.95f;
    for (const Entry& e : kCatalogue) {
        auto& clip = engine::Assets::Create<engine::AudioClip>(e.name);
        clip.LoadFile(std::string(CC_CONTENT_DIR "/sounds/") + e.file);
        auto sound = std::make_shared<Sound>();
        sound->name = e.name;
        sound->type = e.type;
        sound->audioClip = clip;
        sound->loop = e.loop;
        sound->playOnAwake = e.loop;
        sound->SetVolume(e.volume);
        settings.Add(std::move(sound));
    }
}

void BindClicks(engine::Scene& scene, SoundManager& manager) {
    std::vector<engine::UiButton*> buttons;
    for (int i = 0; i < scene.rootCount(); ++i)
        scene.GetRoot(i).GetComponentsInChildren(buttons, true);
    engine::Ref<SoundManager> m(manager);
    for (engine::UiButton* button : buttons)
        button->onClick.Add(manager, [m] { m->Play("Click"); });
}

}  // namespace

SoundSettings& EnsureSoundAssets() {
    const std::string name = "SoundSettings";
    if (auto* found = engine::Assets::Find<SoundSettings>(name)) return *found;
    auto& settings = engine::Assets::Create<SoundSettings>(name);
    AuthorCatalogue(settings);
    return settings;
}

SoundManager& BuildSoundManager(engine::Scene& scene) {
    auto& manager = scene.CreateNode("Sound").AddComponent<SoundManager>();
    manager.Settings = EnsureSoundAssets();
    return manager;
}

void BindKnightSounds(SceneNode& castle, SoundManager& manager) {
    std::vector<Knight*> knights;
    castle.GetComponentsInChildren(knights, true);
    for (Knight* knight : knights) {
        auto* animator = knight->node().GetComponent<engine::Animator>();
        if (!animator) continue;
        engine::Ref<SoundManager> m(manager);
        engine::Ref<SceneNode> at(knight->node());
        // Heard as the spear strikes home, not as the knight starts to move.
        animator->onEvent.Add(manager, [m, at](const std::string& event) {
            if (event == AnimationEvents::Hit) m->Play("Clang", at->position());
        });
    }
}

void BindSounds(engine::Scene& scene, SoundManager& manager, const GameAssets& assets,
                const SoundCues& cues) {
    SceneNode& node = scene.CreateNode("Sound responders");
    auto& states = node.AddComponent<SMGameState>();
    states.soundManager = manager;
    states.sounds = {{GameState::LevelComplete, "Cheer"}};
    wiring::Listen(node, states, assets.gameStateEvent);

    auto& swipe = node.AddComponent<SMSwipe>();
    swipe.soundManager = manager;
    swipe.at = cues.player;
    swipe.sound = "Swipe";

    auto& player = node.AddComponent<SMPlayerState>();
    player.soundManager = manager;
    player.player = cues.player;
    player.sounds = {{PlayerState::Fail, "Fall"}};

    auto& wall = node.AddComponent<SMWallFall>();
    wall.soundManager = manager;
    wall.sound = "Thud";

    // The jump button comes back when a window is reached; the fail panel shows after a fall.
    auto& window = cues.jump.node().AddComponent<SMShown>();
    window.soundManager = manager;
    window.sound = "Chime";
    auto& fail = cues.levelFail.AddComponent<SMShown>();
    fail.soundManager = manager;
    fail.sound = "Fail";

    engine::Ref<SoundManager> m(manager);
    engine::Ref<SceneNode> holder(cues.ropeHolder);
    cues.jump.onClick.Add(manager, [m, holder] { m->Play("Leap", holder->position()); });
    BindClicks(scene, manager);
}
