#pragma once

#include <optional>

#include "engine/render/image.hpp"

namespace engine {

class Camera;

// What a graphics device can do besides drawing the window: pictures for screenshots and tests.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    // The frame as the window shows it (scene, UI and any guides), at the screen's size.
    virtual std::optional<Image> CaptureFrame() = 0;
    // A whole frame (scene and UI, no guides) as a screen of width x height pixels would show it:
    // the UI is laid out for that size, not stretched. Without alpha every pixel is opaque.
    virtual std::optional<Image> RenderFrame(int width, int height, bool withAlpha) = 0;
    // What `camera` sees, drawn into an off-screen target of width x height pixels (no UI).
    // Without alpha every pixel is opaque.
    virtual std::optional<Image> RenderCamera(const Camera& camera, int width, int height,
                                              bool withAlpha) = 0;
};

// The process's graphics device, set by the backend; none in tests without a window. Each call
// without a device, or with a size the device cannot serve, logs one warning and returns nothing.
class Graphics {
public:
    static void SetDevice(GraphicsDevice* device) { device_ = device; }
    static GraphicsDevice* device() { return device_; }
    static std::optional<Image> CaptureFrame();
    static std::optional<Image> RenderFrame(int width, int height, bool withAlpha);
    static std::optional<Image> RenderCamera(const Camera& camera, int width, int height,
                                             bool withAlpha);
    static void Reset() { device_ = nullptr; }

private:
    static inline GraphicsDevice* device_ = nullptr;
};

}  // namespace engine
