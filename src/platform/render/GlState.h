// GlState: which OpenGL context (if any) is current, so assets know whether they may upload.
#pragma once

#include <cstdint>

namespace engine::gl {

/// Generation of the live GL context, 0 when none; GL objects made under another one are stale.
std::uint64_t CurrentGeneration();
/// Called by the renderer when its context becomes current (returns the new generation) or goes.
std::uint64_t BeginContext();
void EndContext();
/// Images sent to GL and render targets made since the program started (the frame stats read it).
std::uint64_t TextureUploads();
void CountTextureUpload();

}  // namespace engine::gl
