// GlProgram: shader compile and link with their error logs.
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

namespace engine::gl {

namespace {

unsigned int Compile(GLenum kind, const char* source, const char* name, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string("shader '") + name + "' failed to compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned int LinkProgram(const char* vertex, const char* fragment, const char* name, std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        *error = std::string("shader '") + name + "' failed to link: " + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::gl
