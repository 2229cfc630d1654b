#include "app/lazy_renderer.hpp"

#include "engine/io/log.hpp"

bool LazyRenderer::Make(std::string& error) {
    if (renderer_) return true;
    renderer_ = engine::gl::GlRenderer::Create(&error);
    if (!renderer_) {
        error = "cannot set up the renderer: " + error;
        return false;
    }
    renderer_->SetUiSource(ui_);
    return true;
}

engine::gl::GlRenderer* LazyRenderer::get() {
    if (!renderer_ && !failed_) {
        std::string error;
        failed_ = !Make(error);
        if (failed_) engine::Log::Error("Graphics: " + error);
    }
    return renderer_.get();
}

std::optional<engine::Image> LazyRenderer::CaptureFrame() {
    engine::gl::GlRenderer* renderer = get();
    return renderer ? renderer->CaptureFrame() : std::nullopt;
}

std::optional<engine::Image> LazyRenderer::RenderFrame(int width, int height, bool withAlpha) {
    engine::gl::GlRenderer* renderer = get();
    return renderer ? renderer->RenderFrame(width, height, withAlpha) : std::nullopt;
}

std::optional<engine::Image> LazyRenderer::RenderCamera(const engine::Camera& camera, int width,
                                                        int height, bool withAlpha) {
    engine::gl::GlRenderer* renderer = get();
    return renderer ? renderer->RenderCamera(camera, width, height, withAlpha) : std::nullopt;
}
