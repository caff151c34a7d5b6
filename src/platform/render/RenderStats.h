// RenderStats: what the GL renderer did in one frame, to see where a frame's time goes.
#pragma once

#include <cstdint>

namespace engine {

struct RenderStats {
    int cameraPasses = 0;     // cameras drawn (the depth camera counts)
    int drawCalls = 0;        // meshes drawn, the sky and particle batches included
    int culled = 0;           // meshes outside their camera's view, not drawn
    int particles = 0;        // particle billboards drawn, over every camera
    int programSwitches = 0;  // glUseProgram calls
    int materialChanges = 0;  // material values set on a program
    std::int64_t triangles = 0;
    int meshUploads = 0;        // vertex and index buffers (re)filled
    int textureUploads = 0;     // images sent to GL and render targets made
    bool waitedForGpu = false;  // the frame before last was still being drawn when this one ended
};

}  // namespace engine
