// UiRenderer: one ImGui context with phone-sized fonts, fed our pointer, rendered by the GL3 backend.
#include "platform/ui/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/WorldCanvasPass.h"

namespace engine {
namespace {

// Glyphs are rasterised large once and scaled down, so labels stay sharp at phone sizes.
constexpr float kFontPixels = 64.0f;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

ImFont* LoadFont(ImFontAtlas& atlas, const char* path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return nullptr;
    ImFontConfig config;
    config.OversampleH = 2;
    return atlas.AddFontFromFileTTF(path, kFontPixels, &config);
}

}  // namespace

UiRenderer::UiRenderer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Long lists may pass 64k vertices; the GL3 backend honours vertex offsets.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    regular_ = LoadFont(*io.Fonts, kRegularFont);
    bold_ = LoadFont(*io.Fonts, kBoldFont);
    if (!regular_) {
        Log::Warning("UI font not found at " + std::string(kRegularFont) + "; using the built-in font");
        ImFontConfig config;
        config.SizePixels = 26.0f;
        regular_ = io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::SetCurrentContext(previous);
}

UiRenderer::~UiRenderer() {
    ReleaseGl();
    worldLists_.clear();  // they point at the context's shared data
    ImGui::DestroyContext(context_);
}

ImDrawList* UiRenderer::Begin(int width, int height, const PointerState& pointer, float deltaSeconds,
                              bool glCurrent) {
    previous_ = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (glCurrent && !glReady_) glReady_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (glCurrent && glReady_) ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
    // The old input API: our pointer, top-left origin as ImGui expects.
    io.MousePos = ImVec2(pointer.position.x, static_cast<float>(height) - pointer.position.y);
    io.MouseDown[0] = pointer.held;
    ImGui::NewFrame();
    worldUsed_ = 0;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Widgets emit in their own units before being mapped; no clipping until then.
    list->PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f), false);
    return list;
}

ImDrawList* UiRenderer::AddWorldList(const Mat4& model) {
    if (worldUsed_ == worldLists_.size())
        worldLists_.push_back({std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()), model});
    WorldList& world = worldLists_[worldUsed_++];
    world.model = model;
    ImDrawList* list = world.list.get();
    list->_ResetForNewFrame();
    // The font atlas's texture is current so text can be added (its id is set once the backend is up).
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    list->PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f), false);
    return list;
}

const ImDrawData* UiRenderer::End(bool glCurrent, const Mat4& viewProjection) {
    ImGui::GetBackgroundDrawList()->PopClipRect();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (glCurrent && glReady_) {
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        if (!worldPass_) worldPass_ = std::make_unique<WorldCanvasPass>();
        for (std::size_t i = 0; i < worldUsed_; ++i)
            worldPass_->Draw(*worldLists_[i].list, worldLists_[i].model, viewProjection,
                             static_cast<int>(size.x), static_cast<int>(size.y));
        ImGui_ImplOpenGL3_RenderDrawData(data);
    }
    ImGui::SetCurrentContext(previous_);
    return data;
}

void UiRenderer::ReleaseGl() {
    if (!glReady_) return;
    ContextScope scope(context_);
    if (worldPass_) worldPass_->ReleaseGl();
    ImGui_ImplOpenGL3_Shutdown();
    glReady_ = false;
}

}  // namespace engine
