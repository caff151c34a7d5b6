// GlProgram: compiling and linking a vertex and fragment shader into one OpenGL program, and the
// uniforms it declares under the game's own names.
#pragma once

#include <string>
#include <vector>

namespace engine::gl {

/// The linked program's id, or 0 with the reason (naming the shader) in *error. Needs a current context.
unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                         std::string* error);

/// A uniform whose name starts with '_' ("_FogColor", "_CameraDepthTexture"): fed from the material's
/// value of that name, else the global one.
struct NamedUniform {
    enum class Kind { Float, Color, Texture };
    std::string name;
    Kind kind = Kind::Float;
    int location = -1;
    int components = 4;  // of a colour: vec3 or vec4
    int unit = 0;        // of a texture
    // A render texture's camera view: "<name>_ViewProj" (mat4) and "<name>_Far" (float), -1 if absent.
    int viewProj = -1;
    int farClip = -1;
};

/// The program's active '_' uniforms; textures take units from firstUnit on (set on the program).
std::vector<NamedUniform> NamedUniforms(unsigned int program, int firstUnit);

}  // namespace engine::gl
