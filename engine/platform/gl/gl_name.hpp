/*
 * Gives GL object names a single owner in C++. The Make functions generate a name and hand it
 * over, moves pass it on, and the destructor deletes it through the function given as template
 * argument. That deletion is a GL call, so the context must still be current when an owner holding
 * a name goes.
 */
#pragma once

#include <utility>

#include "engine/platform/gl/gl.hpp"

namespace engine::gl {

// Owns one GL object name and deletes it when it goes; movable, not copyable.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint id) : id_(id) {}
    ~GlName() { Reset(); }
    GlName(GlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        // Without this test, moving an object onto itself would delete the name it is meant to
        // keep.
        if (this != &o) {
            Reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        // Zero means no object, so an empty or moved-from owner makes no GL call and a second
        // Reset does nothing.
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

// GlName needs a function taking one name, while glDeleteBuffers takes a count and an array.
inline void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
inline void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}
inline void DeleteShader(GLuint id) {
    glDeleteShader(id);
}

using Buffer = GlName<DeleteBuffer>;
using VertexArray = GlName<DeleteVertexArray>;
using TextureName = GlName<DeleteTexture>;
using Framebuffer = GlName<DeleteFramebuffer>;
using Renderbuffer = GlName<DeleteRenderbuffer>;
using ProgramName = GlName<DeleteProgram>;
using ShaderName = GlName<DeleteShader>;

inline Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline TextureName MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return TextureName(id);
}

}  // namespace engine::gl
