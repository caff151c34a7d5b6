// WorldCanvasPass: draws a world-space canvas's ImGui geometry in the 3-D view, depth-tested against
// the scene so buildings in front hide it.
#pragma once

#include "platform/math/Types.h"

struct ImDrawList;

namespace engine {

class WorldCanvasPass {
public:
    WorldCanvasPass() = default;
    WorldCanvasPass(const WorldCanvasPass&) = delete;
    WorldCanvasPass& operator=(const WorldCanvasPass&) = delete;

    /// Draws the list, whose vertices lie in the canvas plane (x right, y up, z = 0), placed by
    /// `model` and seen through `viewProjection`; tests against the bound depth buffer without writing
    /// it. Needs a current GL context.
    void Draw(const ImDrawList& list, const Mat4& model, const Mat4& viewProjection, int width, int height);
    /// Frees the program and buffers (call while the GL context is still current).
    void ReleaseGl();

private:
    bool Ready();

    unsigned int program_ = 0;
    unsigned int vao_ = 0;
    unsigned int vbo_ = 0;
    unsigned int ebo_ = 0;
    int mvpLocation_ = -1;
    int textureLocation_ = -1;
    bool failed_ = false;
};

}  // namespace engine
