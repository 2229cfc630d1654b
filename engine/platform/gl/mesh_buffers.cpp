/*
 * Uploads the built-in meshes once and draws them by kind. The constructor records each shape's
 * buffers and attribute layout in a vertex array, so drawing needs only that array and the index
 * count.
 */
#include "engine/platform/gl/mesh_buffers.hpp"

#include <cstddef>

namespace engine::gl {

MeshBuffers::MeshBuffers() {
    for (std::size_t k = 0; k < shapes_.size(); ++k) {
        // The loop index doubles as the MeshKind value, so the kinds must run from 0 without gaps
        // and match the size of `shapes_`; Draw looks shapes up the same way.
        const MeshData& mesh = GetMesh(static_cast<MeshKind>(k));
        Shape& s = shapes_[k];
        s.vao = MakeVertexArray();
        s.vertices = MakeBuffer();
        s.indices = MakeBuffer();
        s.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // Bound first, because the index buffer and attribute pointers set below are stored in the
        // bound vertex array.
        glBindVertexArray(s.vao.id());
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices.id());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    }
    // Unbound so that a later index buffer binding cannot change the last shape.
    glBindVertexArray(0);
}

void MeshBuffers::Draw(MeshKind kind) const {
    const Shape& s = shapes_[static_cast<std::size_t>(kind)];
    glBindVertexArray(s.vao.id());
    // The null pointer is an offset of 0 into the shape's own index buffer.
    glDrawElements(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
