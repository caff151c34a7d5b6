// RenderSystem: per-frame camera passes (null or GL), scene look, overlays, screenshots, types.
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace engine {

// Coordinates outside the image give the clear colour instead of reading past the buffer. Pixels
// lie row by row, four bytes each: with width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
// Each byte maps from 0..255 to 0..1.
Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::kClear;
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
    engine.OnPhase(FramePhase::Render, [this] { RenderFrame(); });
    // The scene's look is in place before any of its components runs, so a level may change it.
    engine.OnSceneActivated([this](Scene& scene) { ApplySceneSettings(scene); });
    // The scene that is active at construction gets its look here, without waiting for an
    // activation.
    ApplySceneSettings(engine.activeScene());
}

RenderSystem::~RenderSystem() {
    CloseWindow();
}

// Keeps window_ and gl_ both set or both null, since other methods test only one of them. The
// window comes first because the renderer compiles its programs in the window's context; if that
// fails, the window is dropped too, and error holds the reason from whichever step failed.
bool RenderSystem::OpenWindow(const WindowConfig& config) {
    CloseWindow();
    std::string error;
    window_ = Window::Open(config, &error);
    if (window_) {
        gl_ = GlRenderer::Create(&error);
        if (!gl_) window_.reset();
    }
    if (!window_) {
        Log::Error("renderer: " + error);
        return false;
    }
    App::SetScreen(window_->width(), window_->height(), App::ScreenDpi());
    return true;
}

// Safe to repeat: with nothing open, both resets do nothing. The order matters: textures first,
// then the renderer, then the window that carries the context.
void RenderSystem::CloseWindow() {
    if (gl_) {
        // Assets outlive the context; give their GL names back while it is still current.
        for (MeshRenderer* r : engine_.FindAll<MeshRenderer>()) {
            // Never null: a renderer without a material yields the shared fallback, which has no
            // texture to release.
            Material& m = r->SharedMaterial();
            if (m.texture) m.texture->ReleaseGl();
        }
        for (Camera* c : engine_.FindAll<Camera>())
            if (c->targetTexture) c->targetTexture->ReleaseGl();
    }
    gl_.reset();
    window_.reset();
}

int RenderSystem::screenWidth() const {
    return window_ ? window_->width() : App::ScreenWidth();
}

int RenderSystem::screenHeight() const {
    return window_ ? window_->height() : App::ScreenHeight();
}

// Ids count up from 1 and a removed one is not handed out again, so a stale id cannot hit a newer
// overlay.
OverlayId RenderSystem::AddOverlay(OverlayFn overlay) {
    const OverlayId id = nextOverlay_++;
    overlays_.emplace_back(id, std::move(overlay));
    return id;
}

// An unknown id removes nothing. An overlay removed while overlays are running still runs in that
// frame, because RenderFrame walks a copy.
void RenderSystem::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshots_.push_back(std::move(path));
}

// Must run before the swap, after which the back buffer's contents are undefined. Binds the screen
// itself, as an overlay may have left another framebuffer bound.
Image RenderSystem::ReadFrame() {
    if (!gl_) return {};
    gl_->BindScreen(screenWidth(), screenHeight());
    Image image = gl_->ReadPixels(screenWidth(), screenHeight());
    // Blending leaves arbitrary alpha in the framebuffer; bytes 3, 7, 11 and so on are set to 255
    // so the image is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

void RenderSystem::ApplySceneSettings(const Scene& scene) {
    // Starting from the defaults keeps the previous scene's sky or fog from leaking into one that
    // sets none. The global shader values are left as they are.
    look_ = RenderLook{};
    const Json& settings = scene.settings();
    if (!settings.is_object() || !settings.contains("render")) return;
    const Json& render = settings["render"];
    const std::string where = "scene '" + scene.name() + "' settings.render";
    // A bad value ends the reading but keeps what was set before it: with a malformed fog colour,
    // ambient and sky stay applied and fog is on with the default colour and range.
    try {
        // Takes a hex string or an array of three or four numbers; alpha is 1 when left out. A
        // shorter array makes at() throw, which the catch below logs.
        auto color = [](const Json& j) {
            Color c;
            if (j.is_string()) return Color::FromHex(j.get<std::string>());
            c.r = j.at(0).get<float>();
            c.g = j.at(1).get<float>();
            c.b = j.at(2).get<float>();
            c.a = j.size() > 3 ? j.at(3).get<float>() : 1.0f;
            return c;
        };
        if (render.contains("ambient")) look_.ambient = color(render["ambient"]);
        if (render.contains("sky")) {
            const Json& sky = render["sky"];
            auto asset = engine_.content().LoadAsset(sky.at("asset").get<std::string>());
            look_.sky = std::dynamic_pointer_cast<Material>(asset);
            if (!look_.sky) Log::Error(where + ".sky: '" + asset->path() + "' is not a material");
        }
        if (render.contains("fog")) {
            const Json& fog = render["fog"];
            // A fog block without "enabled" turns fog on.
            look_.fog = fog.value("enabled", true);
            if (fog.contains("color")) look_.fogColor = color(fog["color"]);
            look_.fogStart = fog.value("start", look_.fogStart);
            look_.fogEnd = fog.value("end", look_.fogEnd);
        }
    } catch (const std::exception& e) {
        Log::Error(where + ": " + e.what());
    }
}

// Runs the whole frame in a fixed order: gather what can be drawn, draw each camera between its
// hooks, run overlays, read back screenshots, swap. Without GL the hooks, camera records and
// overlays still run.
void RenderSystem::RenderFrame() {
    if (window_) App::SetScreen(window_->width(), window_->height(), App::ScreenDpi());
    const int width = screenWidth(), height = screenHeight();
    if (gl_) gl_->BeginFrame();

    // Lists kept between frames, so a steady frame allocates nothing here.
    renderers_.clear();
    if (gl_)
        engine_.FindFirst<MeshRenderer>([this](MeshRenderer& r) {
            if (r.isActiveAndEnabled()) renderers_.push_back(&r);
            // Returning false keeps the search going, so it visits every renderer instead of
            // stopping at the first.
            return false;
        });
    emitters_.clear();
    if (gl_)
        if (const ParticleSystem* particles = engine_.FindSystem<ParticleSystem>())
            particles->ForEachEmitter([this](ParticleEmitter& e) {
                if (e.isActiveAndEnabled() && e.HasLiveParticles()) emitters_.push_back(&e);
            });

    lastCameras_.clear();
    Camera::AllCameras(cameras_);
    for (Camera* camera : cameras_) {
        Ref<Camera> alive(camera);
        // Hooks may add or destroy components, so the loops walk a list of references and test
        // each one before calling it.
        hookTargets_.clear();
        for (const auto& c : camera->object().components()) hookTargets_.emplace_back(c.get());
        for (const Ref<Component>& c : hookTargets_)
            if (c && c->isActiveAndEnabled()) c->OnPreCull();
        // A pre-cull hook may have destroyed or disabled this very camera; it is then neither
        // recorded nor drawn, and its post-render hooks are skipped.
        if (!alive || !alive->isActiveAndEnabled()) continue;
        CameraRecord record{camera->object().name(), camera->depth, camera->pixelWidth(),
                            camera->pixelHeight(), static_cast<bool>(camera->targetTexture)};
        lastCameras_.push_back(record);
        // Draw what is active now: a pre-cull hook may have moved objects between layers.
        if (gl_) gl_->RenderCamera(*camera, renderers_, emitters_, look_, globals_, width, height);
        for (const Ref<Component>& c : hookTargets_)
            if (c && c->isActiveAndEnabled()) c->OnPostRender();
    }

    OverlayContext context;
    context.width = width;
    context.height = height;
    context.glCurrent = gl_ != nullptr;
    // Looked up after the camera loop, so overlays get the matrices as the hooks left them.
    if (Camera* main = Camera::Main()) {
        context.camera = main;
        context.hasCamera = true;
        context.view = main->ViewMatrix();
        context.projection = main->ProjectionMatrix();
    }
    if (gl_) {
        gl_->BindScreen(width, height);
        // Cameras that draw into textures don't count: with a single depth camera rendering to a
        // texture, the screen is still cleared.
        const bool screenDrawn = std::any_of(lastCameras_.begin(), lastCameras_.end(),
                                             [](const CameraRecord& r) { return !r.toTexture; });
        if (!screenDrawn) gl_->ClearScreen();  // no camera: black rather than stale buffers
    }
    // Run from a copy, as an overlay may add or remove others; the copy's buffer is kept.
    runningOverlays_.assign(overlays_.begin(), overlays_.end());
    for (const auto& [id, overlay] : runningOverlays_) overlay(context);
    // Destroys the copied functions now, so a removed overlay's captures don't live on until the
    // next frame.
    runningOverlays_.clear();

    for (const std::string& path : screenshots_) {
        if (!gl_) {
            Log::Warning("screenshot '" + path + "' skipped: the null renderer draws nothing");
            continue;
        }
        // Read after the overlays, so they appear in the picture.
        const Image image = ReadFrame();
        if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
            Log::Error("cannot write screenshot '" + path + "'");
            ++failedScreenshots_;
        } else {
            Log::Info("screenshot written to " + path);
        }
    }
    // Failed and skipped requests are dropped too, not retried next frame.
    screenshots_.clear();
    // Without GL the request lapses and captured_ keeps its earlier content.
    if (captureNext_ && gl_) captured_ = ReadFrame();
    captureNext_ = false;
    if (window_) window_->Swap();
    if (gl_) gl_->EndFrame();
    ++framesRendered_;
}

const RenderStats& RenderSystem::lastStats() const {
    // The method returns a reference, so the all-zero stats need an object that outlives the call.
    static const RenderStats none;
    return gl_ ? gl_->stats() : none;
}

RenderLook& RenderSettings::Look() {
    return Engine::Current().System<RenderSystem>().look();
}

void Shader::SetGlobalColor(const std::string& name, Color value) {
    Engine::Current().System<RenderSystem>().globals().colors[name] = value;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    Engine::Current().System<RenderSystem>().globals().floats[name] = value;
}

Color Shader::GetGlobalColor(const std::string& name) {
    const auto& colors = Engine::Current().System<RenderSystem>().globals().colors;
    // Uses find, as operator[] would add an entry for every name merely asked about.
    auto it = colors.find(name);
    return it == colors.end() ? Color::kWhite : it->second;
}

float Shader::GetGlobalFloat(const std::string& name) {
    const auto& floats = Engine::Current().System<RenderSystem>().globals().floats;
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

// These strings are the "type" names content files use, so renaming one breaks the content that
// refers to it.
void RegisterRenderTypes(Registry& registry) {
    registry.AddComponentType<MeshFilter>("MeshFilter");
    registry.AddComponentType<MeshRenderer>("MeshRenderer");
    registry.AddComponentType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.AddComponentType<Camera>("Camera");
    registry.AddComponentType<Light>("Light");
    registry.AddAssetType<Material>("Material");
    registry.AddAssetType<Texture>("Texture");
    registry.AddAssetType<RenderTexture>("RenderTexture");
}

}  // namespace engine
