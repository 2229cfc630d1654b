/*
 * Passes requests for pictures on to the graphics device once the device and the size have been
 * checked, so a refused request logs a warning and returns nullopt.
 */
#include "engine/render/graphics.hpp"

#include <string>

#include "engine/device/screen.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {
constexpr int kMaxTargetSize = 8192;

// A device and a size it can serve, or one warning.
bool CanRender(GraphicsDevice* device, int width, int height) {
    // Checked before the size, so a missing device gives just this one warning whatever size was
    // asked for.
    if (!device) {
        Log::Warning("Graphics: no graphics device, nothing was rendered");
        return false;
    }
    // The limit itself is allowed: a side of 8192 passes, 8193 is refused.
    if (width <= 0 || height <= 0 || width > kMaxTargetSize || height > kMaxTargetSize) {
        Log::Warning("Graphics: cannot render a " + std::to_string(width) + "x" +
                     std::to_string(height) + " picture");
        return false;
    }
    return true;
}
}  // namespace

std::optional<Image> Graphics::CaptureFrame() {
    // A capture takes no size of its own, so the screen's is checked; a screen with a zero side
    // yields nullopt.
    if (!CanRender(device_, Screen::width(), Screen::height())) return std::nullopt;
    return device_->CaptureFrame();
}

std::optional<Image> Graphics::RenderFrame(int width, int height, bool withAlpha) {
    if (!CanRender(device_, width, height)) return std::nullopt;
    return device_->RenderFrame(width, height, withAlpha);
}

std::optional<Image> Graphics::RenderCamera(const Camera& camera, int width, int height,
                                            bool withAlpha) {
    if (!CanRender(device_, width, height)) return std::nullopt;
    return device_->RenderCamera(camera, width, height, withAlpha);
}

}  // namespace engine
