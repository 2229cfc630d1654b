/*
 * Fits the reference resolution into the window and measures the window in the resulting units.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/device/screen.hpp"

namespace engine {

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // At least 1 pixel, so the scale stays above zero and size() can divide by it.
    float w = static_cast<float>(std::max(Screen::width(), 1));
    float h = static_cast<float>(std::max(Screen::height(), 1));
    // A 1080x2400 window with a 1080x1920 reference gives min(1, 1.25) = 1, so the canvas is
    // 1080x2400 units.
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

}  // namespace engine
