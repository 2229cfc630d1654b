#pragma once

#include <memory>
#include <string>

#include "engine/platform/backend.hpp"
#include "engine/platform/gl/gl_renderer.hpp"

namespace testing_support {

// An off-screen GL context with its renderer, opened once by a test suite that draws real frames
// and shared by its tests.
class OffscreenGl {
public:
    // Opens the context at `width` × `height`; false, with the reason in `error`, when it cannot.
    bool Open(const char* title, int width, int height, std::string& error);
    // The renderer goes before the context it draws with.
    void Close();
    engine::gl::GlRenderer* renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<engine::Backend> backend_;
    std::unique_ptr<engine::gl::GlRenderer> renderer_;  // last: destroyed first
};

}  // namespace testing_support
