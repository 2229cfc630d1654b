#include "engine/render/graphics.hpp"

#include <string>

#include "engine/io/log.hpp"

namespace engine {

namespace {
constexpr int kMaxTargetSize = 8192;

bool HaveDevice(GraphicsDevice* device) {
    if (!device) Log::Warning("Graphics: no graphics device, nothing was rendered");
    return device != nullptr;
}
}  // namespace

std::optional<Image> Graphics::CaptureFrame() {
    if (!HaveDevice(device_)) return std::nullopt;
    return device_->CaptureFrame();
}

std::optional<Image> Graphics::RenderCamera(const Camera& camera, int width, int height,
                                            bool withAlpha) {
    if (!HaveDevice(device_)) return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxTargetSize || height > kMaxTargetSize) {
        Log::Warning("Graphics: cannot render a " + std::to_string(width) + "x" +
                     std::to_string(height) + " picture");
        return std::nullopt;
    }
    return device_->RenderCamera(camera, width, height, withAlpha);
}

}  // namespace engine
