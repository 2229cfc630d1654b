/*
 * Keeps the choice as one integer, 1 for on and 0 for off, and asks the store on every read.
 */
#include "game/presentation/motion_preference.hpp"

#include <string>

#include "engine/io/preferences.hpp"

bool MotionPreference::reduced() {
    return engine::Preferences::GetInt(std::string(kKey), 0) == 1;
}

void MotionPreference::SetReduced(bool reduce) {
    engine::Preferences::SetInt(std::string(kKey), reduce ? 1 : 0);
}

void MotionPreference::SeedFromDevice(bool deviceReducesMotion) {
    // SetReduced never writes -1, so this default tells a missing choice from a stored 0.
    if (deviceReducesMotion && engine::Preferences::GetInt(std::string(kKey), -1) == -1)
        SetReduced(true);
}
