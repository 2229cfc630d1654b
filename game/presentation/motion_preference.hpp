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
    // Turns it on when the device asks for less motion and the store holds no choice yet; a
    // stored choice wins, and nothing is written otherwise.
    static void SeedFromDevice(bool deviceReducesMotion);
};
