// GlProgram: compiling and linking a vertex and fragment shader into one OpenGL program.
#pragma once

#include <string>

namespace engine::gl {

/// The linked program's id, or 0 with the reason (naming the shader) in *error. Needs a current context.
unsigned int LinkProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                         std::string* error);

}  // namespace engine::gl
