#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/render/graphics.hpp"

// The GL renderer, made when it is first needed, so a headless run that draws nothing compiles
// no shaders. Needs the GL context current from then on.
class LazyRenderer final : public engine::GraphicsDevice {
public:
    explicit LazyRenderer(std::function<engine::gl::UiFrame()> ui) : ui_(std::move(ui)) {}

    // Starts making the renderer: its shaders compile on the GPU while the caller goes on, until
    // Make waits for them.
    void Start();
    // Makes the renderer ready now, starting it if it is not yet; false, with the reason in
    // `error`, when it cannot be made.
    bool Make(std::string& error);
    // The renderer, made ready if it is not yet; null, after one error line, when it cannot be.
    engine::gl::GlRenderer* get();
    // For a GL context that came back after a loss: a renderer still starting starts again, a
    // ready one makes its resources again; false with the reason in `error`.
    bool Restore(std::string& error);
    // Drops the renderer while the GL context still exists.
    void Reset() {
        renderer_.reset();
        ready_ = false;
    }

    std::optional<engine::Image> CaptureFrame() override;
    std::optional<engine::Image> RenderFrame(int width, int height, bool withAlpha) override;
    std::optional<engine::Image> RenderCamera(const engine::Camera& camera, int width, int height,
                                              bool withAlpha) override;

private:
    std::function<engine::gl::UiFrame()> ui_;
    std::unique_ptr<engine::gl::GlRenderer> renderer_;
    bool ready_ = false;
    bool failed_ = false;
};
