/*
 * Brings up a headless SDL backend, then the GL renderer that draws on its context; Close tears
 * them down in the opposite order.
 */
#include "tests/support/offscreen_gl.hpp"

namespace testing_support {

bool OffscreenGl::Open(const char* title, int width, int height, std::string& error) {
    backend_ = engine::MakeSdlBackend(engine::BackendMode::Headless);
    if (!backend_->Open({title, width, height}, error)) return false;
    renderer_ = engine::gl::GlRenderer::Create(&error);
    return renderer_ != nullptr;
}

void OffscreenGl::Close() {
    renderer_.reset();
    backend_.reset();
}

}  // namespace testing_support
