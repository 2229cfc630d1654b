#pragma once

#include "game/settings/button_toggle_base.hpp"

// Allows (on) or mutes (off) the device vibration; the service keeps the flag across runs.
class VibrationSetting : public ButtonToggleBase {
protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
    bool CurrentState() const override;
};
