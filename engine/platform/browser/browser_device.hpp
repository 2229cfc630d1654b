#pragma once

namespace engine::browser {

// A touch screen whose browser has the Vibration API stands for a phone with a motor.
bool HasVibrationMotor();
// navigator.vibrate
void Vibrate(int milliseconds);
// The system's setting as the page sees it: the media query prefers-reduced-motion.
bool PrefersReducedMotion();

}  // namespace engine::browser
