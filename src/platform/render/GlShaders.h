// GlShaders: the GLSL sources of the material shaders, one vertex stage shared by every surface.
#pragma once

#include <string>

#include "platform/render/Material.h"

namespace engine::gl {

/// The surface vertex stage (world position, normal and uv out).
const char* SurfaceVertexSource();
/// The fragment stage of a surface shader (every kind but Sky).
std::string SurfaceFragmentSource(ShaderKind kind);
const char* SkyVertexSource();
const char* SkyFragmentSource();
/// Camera-facing particle quads, one instance per particle.
const char* ParticleVertexSource();
const char* ParticleFragmentSource();

}  // namespace engine::gl
