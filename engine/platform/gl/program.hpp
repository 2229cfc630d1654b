#pragma once

#include <string>

#include "engine/platform/gl/gl_name.hpp"

namespace engine::gl {

// A shader program, built in two steps so the GPU compiles it while the caller goes on: Start
// sends the sources, the compiles and the link without asking how they went, and Finish waits for
// the outcome. A browser's GPU process compiles beside the page until something asks.
class Program {
public:
    static Program Start(const char* name, const char* vertexSource, const char* fragmentSource);
    // Waits for the link; false when it failed, with the program's name and the compiler's or
    // the linker's message in `error`.
    bool Finish(std::string* error);

    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id(), uniformName); }
    void Use() const { glUseProgram(id()); }

private:
    GLuint id() const { return program_.id(); }

    const char* name_ = "";
    ProgramName program_;
    ShaderName vertex_, fragment_;  // kept until Finish, for their messages
};

}  // namespace engine::gl
