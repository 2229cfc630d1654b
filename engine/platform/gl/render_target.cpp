/*
 * Draws into memory instead of the window and turns the result into a picture. Create checks the
 * size, allocates colour and depth storage and tests the framebuffer; the caller then binds the
 * target, draws and reads the pixels back. Create and ReadPixels leave the window's framebuffer
 * bound for what they touched, while Bind leaves the target bound.
 */
#include "engine/platform/gl/render_target.hpp"

#include <cstring>
#include <vector>

namespace engine::gl {

namespace {
Renderbuffer Storage(GLenum format, int width, int height) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return Renderbuffer(id);
}
}  // namespace

std::optional<RenderTarget> RenderTarget::Create(int width, int height, std::string* error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Refused before allocation: with a limit of 4096, a 5000x100 target fails on its width alone.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        if (error)
            *error = "a " + std::to_string(width) + "x" + std::to_string(height) +
                     " target is beyond this device (at most " + std::to_string(maxSize) + ")";
        return std::nullopt;
    }
    RenderTarget t;
    t.width_ = width;
    t.height_ = height;
    t.color_ = Storage(GL_RGBA8, width, height);
    t.depth_ = Storage(GL_DEPTH_COMPONENT24, width, height);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    // Owned from here on, so the early return below frees the framebuffer and both renderbuffers.
    t.framebuffer_ = Framebuffer(fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth_.id());
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "the off-screen target is incomplete (status " + std::to_string(status) + ")";
        return std::nullopt;
    }
    return t;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    // The viewport does not follow the framebuffer binding, so it is set to the target's size
    // here.
    glViewport(0, 0, width_, height_);
}

Image RenderTarget::ReadPixels() const {
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    // Rows must follow each other without padding, because the flip below takes a row as exactly
    // width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; pictures keep the top row first.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
    // row 2 stays in the middle.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace engine::gl
