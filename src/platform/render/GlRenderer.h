// GlRenderer: draws cameras' views with OpenGL 3.3 (sky, opaque, transparent) into the window or a
// render texture, and reads frames back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
class ParticleEmitter;
struct Image;

class GlRenderer {
public:
    /// Compiles the programs; null with the reason in *error when one fails.
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer();

    /// Starts counting a frame's work.
    void BeginFrame();
    /// Ends the frame (after the swap): waits while the frame before last is still being drawn, so a
    /// context whose swap never blocks (offscreen) does not queue frames without bound.
    void EndFrame();
    /// The last ended frame's counts.
    const RenderStats& stats() const { return lastStats_; }

    /// Draws the camera's view; the scene's renderers and emitters with live particles are passed in
    /// once per frame.
    void RenderCamera(Camera& camera, const std::vector<MeshRenderer*>& renderers,
                      const std::vector<ParticleEmitter*>& emitters, const RenderLook& look,
                      const ShaderGlobals& globals, int screenWidth, int screenHeight);
    /// Binds the window's framebuffer over the whole screen (for overlays).
    void BindScreen(int width, int height);
    /// Clears the bound framebuffer to black.
    void ClearScreen();
    /// Reads the bound framebuffer, rows from the top.
    Image ReadPixels(int width, int height);

private:
    static constexpr std::size_t kKinds = 6;     // ShaderKind values
    static constexpr std::size_t kVariants = 6;  // SurfaceVariant values: textured or not, three fogs
    static constexpr std::size_t kFramesInFlight = 2;

    /// What every surface program reads for one camera.
    struct CameraUniforms {
        Mat4 viewProj{1.0f};
        Vec3 camPos{0.0f}, camForward{0.0f, 0.0f, 1.0f};
        Vec3 lightDir{0.0f, -1.0f, 0.0f}, lightColor{0.0f};
        float farClip = 1000.0f;
        float time = 0.0f;
        gl::FogMode fog = gl::FogMode::None;
        Vec4 frustum[6]{};      // planes (xyz inward normal, w offset) of viewProj
        float pixelsAtOne = 0;  // pixels a unit spans one unit in front of the camera; 0: orthographic
        const RenderLook* look = nullptr;
        const ShaderGlobals* globals = nullptr;
    };
    /// A global value resolved once per camera for one named uniform.
    struct GlobalValue {
        Color color = Color::kWhite;
        float number = 0.0f;
    };
    struct Program {
        unsigned int id = 0;
        int model = -1, viewProj = -1, normalMat = -1, color = -1, emission = -1;
        int lightDir = -1, lightColor = -1, ambient = -1, fogColor = -1, fogStart = -1, fogEnd = -1;
        int camPos = -1, camForward = -1, farClip = -1, time = -1;
        std::vector<gl::NamedUniform> named;
        std::vector<GlobalValue> globals;    // parallel to named
        std::uint64_t pass = 0;              // camera pass its camera uniforms belong to
        const Material* material = nullptr;  // whose named values it holds
        bool materialPlain = false;          // that material has no named values: it holds the globals
    };
    struct SkyProgram {
        unsigned int id = 0;
        int invViewProj = -1, camPos = -1, zenith = -1, horizon = -1, ground = -1;
    };
    struct ParticleProgram {
        unsigned int id = 0;
        int viewProj = -1, camRight = -1, camUp = -1, camPos = -1, camForward = -1;
        int fogColor = -1, fogStart = -1, fogEnd = -1;
        std::vector<gl::NamedUniform> named;  // the height fog's globals
    };
    /// One particle as the instance buffer holds it.
    struct ParticleInstance {
        float centreSize[4];
        float color[4];
    };
    struct Draw {
        MeshRenderer* renderer;
        Mesh* mesh;
        const Material* material;
        Mat4 model;
        float distance;
        ShaderKind kind;
    };

    GlRenderer() = default;
    bool Link(ShaderKind kind, gl::SurfaceVariant variant, std::string* error);
    static std::size_t ProgramIndex(ShaderKind kind, gl::SurfaceVariant variant);
    bool LinkParticles(gl::FogMode fog, std::string* error);
    void Upload(Mesh& mesh);
    void DrawSky(const Camera& camera, const RenderLook& look);
    void DrawParticles(const Camera& camera, const std::vector<ParticleEmitter*>& emitters,
                       const RenderLook& look);
    Program& Use(ShaderKind kind, gl::SurfaceVariant variant);
    /// The radius in pixels of the sphere around the draw's mesh, or a negative value when it lies
    /// outside the camera's view.
    float PixelRadius(const Draw& d) const;
    void BindMaterialValues(Program& p, const Material& m);
    /// The global under the uniform's name (white, 0 when unset), and a colour or float set on it.
    static GlobalValue Global(const gl::NamedUniform& u, const ShaderGlobals& globals);
    static void SetValue(const gl::NamedUniform& u, Color color, float number);
    void DrawOne(const Draw& d);
    void UseProgram(unsigned int id);

    std::array<Program, kKinds * kVariants> programs_;
    SkyProgram sky_;
    std::array<ParticleProgram, 3> particles_;  // by FogMode
    // Filled per camera and kept, with the GL buffer, between frames: steady frames allocate nothing.
    std::vector<ParticleInstance> particleData_;
    unsigned int particleVao_ = 0, particleVbo_ = 0;
    std::size_t particleCapacity_ = 0;  // instances the GL buffer holds
    CameraUniforms camera_;
    Program* current_ = nullptr;
    std::uint64_t pass_ = 0;
    int nextUnit_ = 1;                        // unit 0 is the material's own texture
    std::vector<Draw> opaque_, transparent_;  // kept between frames: the draw loop allocates nothing
    unsigned int emptyVao_ = 0;
    unsigned int whiteTexture_ = 0;
    std::uint64_t generation_ = 0;
    std::array<void*, kFramesInFlight> frameFences_{};  // GLsync of the frames not known to be drawn
    std::size_t nextFence_ = 0;
    RenderStats stats_, lastStats_;
    std::uint64_t textureUploadsAtStart_ = 0;
};

}  // namespace engine
