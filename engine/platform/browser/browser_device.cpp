/*
 * Asks the browser about vibration and reduced motion through inline JavaScript and Emscripten's
 * HTML5 API.
 */
#include "engine/platform/browser/browser_device.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine::browser {

bool HasVibrationMotor() {
    return EM_ASM_INT({ return navigator.maxTouchPoints > 0 && "vibrate" in navigator; }) != 0;
}

void Vibrate(int milliseconds) {
    emscripten_vibrate(milliseconds);
}

bool PrefersReducedMotion() {
    // The typeof test keeps a browser without matchMedia from throwing; the answer is then false.
    return EM_ASM_INT({
               return typeof matchMedia == "function" &&
                      matchMedia("(prefers-reduced-motion: reduce)").matches;
           }) != 0;
}

}  // namespace engine::browser
