/*
 * Passes the toggle on inverted, because the service holds a muted flag: on means not muted.
 */
#include "game/settings/vibration_setting.hpp"

#include "engine/device/vibration.hpp"

void VibrationSetting::OnOnSelected() {
    engine::Vibration::SetMuted(false);
}

void VibrationSetting::OnOffSelected() {
    engine::Vibration::SetMuted(true);
}

bool VibrationSetting::CurrentState() const {
    return !engine::Vibration::muted();
}
