/*
 * Builds a shader program from two sources while putting off every question about the result.
 * Start issues the compiles and the link back to back, and Finish asks for the link status,
 * looking for the stage at fault only after a failure. The shader objects live from one to the
 * other because they hold the compile messages.
 */
#include "engine/platform/gl/program.hpp"

#include <vector>

namespace engine::gl {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero, so 0 or 1 means no message; one zeroed char still makes
    // a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

ShaderName StartCompile(GLenum stage, const char* source) {
    ShaderName shader(glCreateShader(stage));
    glShaderSource(shader.id(), 1, &source, nullptr);
    glCompileShader(shader.id());
    return shader;
}

bool Compiled(const ShaderName& shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

Program Program::Start(const char* name, const char* vertexSource, const char* fragmentSource) {
    Program program;
    // Only the pointer is kept, so the name must outlive the program, as a string literal does.
    program.name_ = name;
    program.vertex_ = StartCompile(GL_VERTEX_SHADER, vertexSource);
    program.fragment_ = StartCompile(GL_FRAGMENT_SHADER, fragmentSource);
    program.program_ = ProgramName(glCreateProgram());
    glAttachShader(program.id(), program.vertex_.id());
    glAttachShader(program.id(), program.fragment_.id());
    glLinkProgram(program.id());
    return program;
}

bool Program::Finish(std::string* error) {
    GLint ok = GL_FALSE;
    // This query is where the caller may wait, since GL must have finished the link to answer it.
    glGetProgramiv(id(), GL_LINK_STATUS, &ok);
    // A program links only from compiled stages, so their status is asked only when it did not.
    std::string reason;
    if (ok != GL_TRUE) {
        if (!Compiled(vertex_))
            reason = InfoLog(vertex_.id(), false);
        else if (!Compiled(fragment_))
            reason = InfoLog(fragment_.id(), false);
        else
            reason = InfoLog(id(), true);
    }
    // Released only after the messages are read; a linked program runs without its shader objects.
    vertex_.Reset();
    fragment_.Reset();
    if (ok != GL_TRUE && error) *error = std::string("shader '") + name_ + "': " + reason;
    return ok == GL_TRUE;
}

}  // namespace engine::gl
