/*
 * Forwards the toggle to the motion preference and reads it back whenever the button is enabled.
 */
#include "game/settings/motion_setting.hpp"

#include "game/presentation/motion_preference.hpp"

void MotionSetting::OnOnSelected() {
    MotionPreference::SetReduced(true);
}

void MotionSetting::OnOffSelected() {
    MotionPreference::SetReduced(false);
}

bool MotionSetting::CurrentState() const {
    return MotionPreference::reduced();
}
