/*
 * Maps the toggle onto the active scene's sound manager, where on means muted; without a manager,
 * a press changes only the button's own state and look.
 */
#include "game/settings/audio_setting.hpp"

#include "engine/io/preferences.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"

void AudioSetting::OnCreated() {
    if (const engine::Scene* scene = engine::SceneManager::ActiveScene())
        _soundManager = scene->FindFirstOfType<SoundManager>();
}

void AudioSetting::OnOnSelected() {
    if (SoundManager* manager = _soundManager.get()) manager->SetMute(true);
}

void AudioSetting::OnOffSelected() {
    if (SoundManager* manager = _soundManager.get()) manager->SetMute(false);
}

bool AudioSetting::CurrentState() const {
    const SoundManager* manager = _soundManager.get();
    // With no manager to ask, the stored preference answers: 1 is muted, and the default of 0 is
    // not.
    return manager ? manager->Settings->isMute()
                   : engine::Preferences::GetInt(SoundManager::kMuteKey, 0) == 1;
}
