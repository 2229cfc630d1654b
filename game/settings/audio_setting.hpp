#pragma once

#include "engine/object/ref.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/settings/button_toggle_base.hpp"

// Mutes (on) or unmutes (off) every sound through the scene's sound manager.
class AudioSetting : public ButtonToggleBase {
public:
    engine::Ref<SoundManager> _soundManager;

    void OnCreated() override;

protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
    bool CurrentState() const override;
};
