#pragma once

#include <optional>
#include <string>

#include "engine/platform/gl/gl_name.hpp"

namespace engine::gl {

// A linked shader program.
class Program {
public:
    // Compiles and links; on failure nothing, with the compiler's message in `error`.
    static std::optional<Program> Build(const char* name, const char* vertexSource,
                                        const char* fragmentSource, std::string* error);
    GLuint id() const { return program_.id(); }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id(), uniformName); }
    void Use() const { glUseProgram(id()); }

private:
    ProgramName program_;
};

}  // namespace engine::gl
