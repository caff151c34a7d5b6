// GlProgram: shader compile and link with their error logs.
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {

namespace {

// Returns a shader object the caller must delete, or 0 with *error filled and the object already
// deleted. *error is written only on failure.
unsigned int Compile(GLenum kind, const char* source, const char* name, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit; GL terminates what it writes, and the zero fill leaves an
        // empty string if it writes nothing.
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
        // The vertex shader compiled, so it has to be released here before giving up.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and frees it with the program, so deleting
    // both here covers the failed and the successful link alike.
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

namespace engine::gl {

// Works in two passes: the first collects the supported '_' uniforms, the second gives textures
// their units and finds their companion uniforms.
std::vector<NamedUniform> NamedUniforms(unsigned int program, int firstUnit) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    std::vector<NamedUniform> found;
    std::vector<std::string> sidecars;
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (name[0] != '_') continue;
        NamedUniform u;
        u.name = name;
        u.location = glGetUniformLocation(program, name);
        switch (type) {
            case GL_FLOAT:
                u.kind = NamedUniform::Kind::Float;
                break;
            case GL_FLOAT_VEC3:
            case GL_FLOAT_VEC4:
                u.kind = NamedUniform::Kind::Color;
                u.components = type == GL_FLOAT_VEC3 ? 3 : 4;
                break;
            case GL_SAMPLER_2D:
                u.kind = NamedUniform::Kind::Texture;
                break;
            default:
                continue;  // matrices are a texture's camera view, picked up below
        }
        found.push_back(std::move(u));
    }
    // glUniform1i writes to the program in use, so it must be bound before the sampler units are
    // set. It is unbound again at the end, so callers must bind their own.
    glUseProgram(program);
    int unit = firstUnit;
    for (NamedUniform& u : found) {
        if (u.kind != NamedUniform::Kind::Texture) continue;
        // Units run on without gaps: with firstUnit 1, two textures get 1 and 2.
        u.unit = unit++;
        glUniform1i(u.location, u.unit);
        u.viewProj = glGetUniformLocation(program, (u.name + "_ViewProj").c_str());
        u.farClip = glGetUniformLocation(program, (u.name + "_Far").c_str());
        // A "_Far" companion is a float, so the first pass has also listed it as an ordinary
        // value. It is noted here and erased after the loop, because erasing now would disturb the
        // iteration; otherwise a material or global value would overwrite the texture's far clip.
        if (u.farClip >= 0) sidecars.push_back(u.name + "_Far");
    }
    std::erase_if(found, [&](const NamedUniform& u) {
        return std::find(sidecars.begin(), sidecars.end(), u.name) != sidecars.end();
    });
    glUseProgram(0);
    return found;
}

}  // namespace engine::gl
