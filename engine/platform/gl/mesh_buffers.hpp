#pragma once

#include <array>

#include "engine/platform/gl/gl_name.hpp"
#include "engine/render/mesh.hpp"

namespace engine::gl {

// The built-in shapes on the GPU, uploaded once. Attributes: 0 position, 1 normal, 2 uv.
class MeshBuffers {
public:
    MeshBuffers();
    // Binds the shape's vertex array and draws it.
    void Draw(MeshKind kind) const;

private:
    struct Shape {
        VertexArray vao;
        Buffer vertices, indices;
        GLsizei indexCount = 0;
    };
    std::array<Shape, 6> shapes_;
};

}  // namespace engine::gl
