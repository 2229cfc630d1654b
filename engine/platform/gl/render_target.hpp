#pragma once

#include <optional>
#include <string>

#include "engine/platform/gl/gl_name.hpp"
#include "engine/render/image.hpp"

namespace engine::gl {

// An off-screen colour (RGBA8) and depth (24-bit) target whose pixels can be read back.
class RenderTarget {
public:
    static std::optional<RenderTarget> Create(int width, int height, std::string* error);
    void Bind() const;
    // The target's pixels, top row first.
    Image ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Framebuffer framebuffer_;
    Renderbuffer color_, depth_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::gl
