#pragma once

#include <string_view>

// The player's "Reduce motion" choice, kept in the preference store: no camera shake, no
// hit-stop and no lean of the castle under the finger while it is on.
class MotionPreference {
public:
    static constexpr std::string_view kKey = "reduce_motion";

    // On only when the stored value is exactly 1; absent, or not a whole number, reads as off.
    static bool reduced();
    static void SetReduced(bool reduce);
    // Gives the store its first value from the device's own setting, once; a stored choice wins.
    static void SeedFromDevice(bool deviceReducesMotion);
};
