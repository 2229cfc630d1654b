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
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) *error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::optional<Program> Program::Build(const char* name, const char* vertexSource,
                                      const char* fragmentSource, std::string* error) {
    std::string reason;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, &reason);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, &reason) : 0;
    std::optional<Program> result;
    if (vs && fs) {
        Program program;
        program.program_ = ProgramName(glCreateProgram());
        glAttachShader(program.id(), vs);
        glAttachShader(program.id(), fs);
        glLinkProgram(program.id());
        GLint ok = GL_FALSE;
        glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE)
            result = std::move(program);
        else
            reason = InfoLog(program.id(), true);
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!result && error) *error = std::string("shader '") + name + "': " + reason;
    return result;
}

}  // namespace engine::gl
