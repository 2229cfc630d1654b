#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/platform/gl/program.hpp"
#include "engine/platform/gl/texture_cache.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace engine::gl {

// Draws the UI's quads over the frame, in list order, in window pixels.
class UiPass {
public:
    // Starts the program's build and makes the buffer; Finish must succeed before Draw.
    explicit UiPass(TextureCache& textures);
    // Waits for the program and reads its uniforms; false with the reason in `error`.
    bool Finish(std::string* error);
    void Draw(const UiDrawList& list, const UiFontAtlas* atlas, int width, int height);

private:
    struct Vertex {
        Vec2 position, uv;
        Rgba color;
        Vec2 local;  // from the rectangle's centre, in pixels
        float halfWidth, halfHeight, radius, glyph;
    };

    Program program_;
    GLint projection_ = -1, atlas_ = -1;
    TextureCache* textures_;
    VertexArray vao_;
    Buffer buffer_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
