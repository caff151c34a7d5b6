// GlRenderer: draws cameras' views with OpenGL 3.3 (sky, opaque, transparent) into the window or a
// render texture, and reads frames back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderSettings.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
struct Image;

class GlRenderer {
public:
    /// Compiles the programs; null with the reason in *error when one fails.
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer();

    /// Draws the camera's view; the scene's renderers are passed in once per frame.
    void RenderCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers, const RenderLook& look,
                      const ShaderGlobals& globals, int screenWidth, int screenHeight);
    /// Binds the window's framebuffer over the whole screen (for overlays).
    void BindScreen(int width, int height);
    /// Clears the bound framebuffer to black.
    void ClearScreen();
    /// Reads the bound framebuffer, rows from the top.
    Image ReadPixels(int width, int height);

private:
    struct Program {
        unsigned int id = 0;
        int model = -1, viewProj = -1, normalMat = -1, color = -1, emission = -1, lit = -1, hasTex = -1,
            tex = -1;
        int lightDir = -1, lightColor = -1, ambient = -1, fog = -1, fogColor = -1, fogStart = -1, fogEnd = -1;
        int camPos = -1, camForward = -1, depthMode = -1, farClip = -1;
    };
    struct SkyProgram {
        unsigned int id = 0;
        int invViewProj = -1, camPos = -1, zenith = -1, horizon = -1, ground = -1;
    };
    GlRenderer() = default;
    void Upload(Mesh& mesh);
    void DrawSky(const Camera& camera, const RenderLook& look);

    Program lit_;
    SkyProgram sky_;
    unsigned int emptyVao_ = 0;
    unsigned int whiteTexture_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
