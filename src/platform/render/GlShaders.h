// GlShaders: the GLSL sources of the material shaders, one vertex stage shared by every surface.
#pragma once

#include <string>

#include "platform/render/Material.h"

namespace engine::gl {

/// How a camera pass fogs its surfaces: the look's height fog replaces the scene's linear fog.
enum class FogMode { None = 0, Linear = 1, Height = 2 };

/// What one compiled surface program assumes: whether the material has a texture, and the fog.
struct SurfaceVariant {
    bool textured = false;
    FogMode fog = FogMode::None;
};

/// The surface vertex stage (world position, per-vertex light and uv out).
const char* SurfaceVertexSource();
/// The fragment stage of a surface shader (every kind but Sky); the depth shader has one variant.
std::string SurfaceFragmentSource(ShaderKind kind, SurfaceVariant variant);
const char* SkyVertexSource();
const char* SkyFragmentSource();
/// Camera-facing particle quads, one instance per particle.
const char* ParticleVertexSource();
std::string ParticleFragmentSource(FogMode fog);

}  // namespace engine::gl
