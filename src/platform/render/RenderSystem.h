// RenderSystem: the per-engine renderer (null headless, OpenGL in a window or offscreen), its frame
// work in the render phase, overlays and screenshots.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Overlay.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/scene/Engine.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleEmitter;
class Window;
class GlRenderer;

/// What the renderer did for one camera in the last frame (the null renderer records it too).
struct CameraRecord {
    std::string object;
    float depth = 0;
    int width = 0;  // target texture size, or the screen's
    int height = 0;
    bool toTexture = false;
};

/// An RGBA8 image, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// The pixel at (x, y) counted from the top-left corner.
    Color At(int x, int y) const;
};

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool visible = true;  // false for offscreen tests and screenshots
    std::string title = "Kelvarin";
};

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    /// Opens the SDL window with an OpenGL 3.3 core context; on failure logs why and stays null.
    bool OpenWindow(const WindowConfig& config);
    bool hasGl() const { return gl_ != nullptr; }
    Window* window() const { return window_.get(); }
    /// Closes the window and its GL objects (the null renderer takes over).
    void CloseWindow();

    /// Screen size in pixels: the window's, or the app's screen size headless.
    int screenWidth() const;
    int screenHeight() const;

    /// Runs after the scene is drawn, in the order added; returns an id for RemoveOverlay.
    OverlayId AddOverlay(OverlayFn overlay);
    void RemoveOverlay(OverlayId id);

    /// Writes the next rendered frame to a PNG file (GL only; the null renderer logs a warning).
    void RequestScreenshot(std::string path);
    /// Screenshots that could not be written (each also logged as an error).
    int failedScreenshots() const { return failedScreenshots_; }
    /// Keeps a copy of the next rendered frame (before the swap) for capturedFrame().
    void RequestFrameCapture() { captureNext_ = true; }
    /// The frame kept by the last capture (GL only; empty otherwise).
    const Image& capturedFrame() const { return captured_; }

    /// Renders one frame now (the render phase calls it).
    void RenderFrame();

    RenderLook& look() { return look_; }
    ShaderGlobals& globals() { return globals_; }
    const std::vector<CameraRecord>& lastCameras() const { return lastCameras_; }
    std::int64_t framesRendered() const { return framesRendered_; }
    /// What the GL renderer did in the last frame (all zero on the null renderer).
    const RenderStats& lastStats() const;

private:
    void ApplySceneSettings(const Scene& scene);
    Image ReadFrame();

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;
    RenderLook look_;
    ShaderGlobals globals_;
    std::vector<std::pair<OverlayId, OverlayFn>> overlays_;
    std::vector<std::pair<OverlayId, OverlayFn>> runningOverlays_;
    OverlayId nextOverlay_ = 1;
    std::vector<std::string> screenshots_;
    int failedScreenshots_ = 0;
    bool captureNext_ = false;
    Image captured_;
    std::vector<CameraRecord> lastCameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<Ref<Component>> hookTargets_;
    std::vector<Camera*> cameras_;
    std::int64_t framesRendered_ = 0;
};

/// Registers the render components and assets (MeshFilter, MeshRenderer, SkinnedMeshRenderer,
/// Camera, Light, Material, Texture, RenderTexture).
void RegisterRenderTypes(Registry& registry);

}  // namespace engine
