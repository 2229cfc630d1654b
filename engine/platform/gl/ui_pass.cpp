/*
 * Turns the UI's rectangles into triangles on the CPU and draws them all in one call with one
 * texture bound. Each vertex carries its rectangle's size, corner radius and glyph flag, so fills
 * and glyphs mix freely without a state change between them. The constructor records the vertex
 * layout, Finish looks up the uniforms once the program is ready, and Draw rebuilds the vertices
 * on every call.
 */
#include "engine/platform/gl/ui_pass.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/platform/gl/shader_sources.hpp"
#include "engine/render/mat4.hpp"

namespace engine::gl {

UiPass::UiPass(TextureCache& textures)
    : program_(Program::Start("ui", shaders::kUiVertex, shaders::kUiFragment)),
      textures_(&textures),
      vao_(MakeVertexArray()),
      buffer_(MakeBuffer()) {
    glBindVertexArray(vao_.id());
    // The buffer must be bound before the attributes are set: each one records the buffer bound at
    // that moment, and its pointer argument is then a byte offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    // One attribute spans four separate floats, so halfWidth, halfHeight, radius and glyph must
    // stay adjacent and in this order.
    attribute(4, 4, offsetof(Vertex, halfWidth));
    glBindVertexArray(0);
}

bool UiPass::Finish(std::string* error) {
    if (!program_.Finish(error)) return false;
    projection_ = program_.Uniform("uProjection");
    atlas_ = program_.Uniform("uAtlas");
    return true;
}

void UiPass::Draw(const UiDrawList& list, const UiFontAtlas* atlas, int width, int height) {
    if (list.quads.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    for (const UiQuad& q : list.quads) {
        Vec2 half = (q.max - q.min) * 0.5f;
        // Empty and inverted rectangles are dropped, which also keeps the upper bound of the clamp
        // below above zero.
        if (half.x <= 0 || half.y <= 0) continue;
        Vec2 centre = q.min + half;
        // At most half the shorter side: a 100 x 40 rectangle asking for 30 gets 20, which rounds
        // its ends fully.
        float radius = std::clamp(q.cornerRadius, 0.0f, std::min(half.x, half.y));
        float glyph = q.texture == kFontAtlasTexture ? 1.0f : 0.0f;
        // uvMin belongs to the rectangle's top-left corner: atlas rows run from the top down.
        auto corner = [&](float sx, float sy, float u, float v) {
            Vec2 local{half.x * sx, half.y * sy};
            return Vertex{centre + local, {u, v}, q.color, local, half.x, half.y, radius, glyph};
        };
        // Here y grows upward. A rectangle from (10, 20) to (110, 60) has its centre at (60, 40),
        // so tl lands on (10, 60) with local (-50, 20).
        Vertex bl = corner(-1, -1, q.uvMin.x, q.uvMax.y), tl = corner(-1, 1, q.uvMin.x, q.uvMin.y),
               tr = corner(1, 1, q.uvMax.x, q.uvMin.y), br = corner(1, -1, q.uvMax.x, q.uvMax.y);
        vertices_.insert(vertices_.end(), {bl, tl, tr, bl, tr, br});
    }
    if (vertices_.empty()) return;

    glViewport(0, 0, width, height);
    // Without a depth test, list order alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    Mat4 projection = Mat4::Orthographic(static_cast<float>(width), static_cast<float>(height));
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.m.data());
    glUniform1i(atlas_, 0);
    // Unit 0 is selected before Atlas runs, as that call may bind and upload, and it matches the
    // sampler value set above.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_->Atlas(atlas));
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Depth testing and culling stay off after this, so a later pass must enable what it needs.
    glDisable(GL_BLEND);
}

}  // namespace engine::gl
