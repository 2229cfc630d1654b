/*
 * Puts off making the GL renderer until something draws. Start begins the work and Make finishes
 * it and sets ready_; the drawing calls go through get, which does both on demand, and they return
 * nothing when it yields null.
 */
#include "app/lazy_renderer.hpp"

#include "engine/io/log.hpp"

void LazyRenderer::Start() {
    if (renderer_) return;
    renderer_ = engine::gl::GlRenderer::Start();
    renderer_->SetUiSource(ui_);
}

bool LazyRenderer::Make(std::string& error) {
    if (ready_) return true;
    Start();
    if (!renderer_->Finish(&error)) {
        // Start does nothing while renderer_ is set, so a half-made one must go before another
        // attempt.
        renderer_.reset();
        error = "cannot set up the renderer: " + error;
        return false;
    }
    ready_ = true;
    return true;
}

engine::gl::GlRenderer* LazyRenderer::get() {
    if (!ready_ && !failed_) {
        std::string error;
        // failed_ stays set, so later calls of get neither try again nor repeat the log line.
        failed_ = !Make(error);
        if (failed_) engine::Log::Error("Graphics: " + error);
    }
    return ready_ ? renderer_.get() : nullptr;
}

bool LazyRenderer::Restore(std::string& error) {
    if (!renderer_) return true;
    if (ready_) return renderer_->Rebuild(&error);
    // ready_ is still false here, so a later Make finishes the new renderer.
    renderer_.reset();
    Start();
    return true;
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
