// UiRenderer: the Dear ImGui context behind the UI (fonts, frame, draw data) and its OpenGL 3 backend
// once a GL context is current.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Types.h"

struct ImGuiContext;
struct ImDrawList;
struct ImDrawData;
struct ImFont;

namespace engine {

struct PointerState;
class WorldCanvasPass;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Starts an ImGui frame of this size with the pointer fed in; returns the list the UI draws into.
    ImDrawList* Begin(int width, int height, const PointerState& pointer, float deltaSeconds, bool glCurrent);
    /// A list of its own for one world-space canvas this frame (after Begin), in the canvas plane
    /// placed by `model`; End draws it depth-tested in the 3-D view, under the screen UI.
    ImDrawList* AddWorldList(const Mat4& model);
    /// Finishes the frame; with GL current, draws the world lists through `viewProjection`, then the
    /// screen UI on top through the OpenGL 3 backend. The returned data holds the screen UI only.
    const ImDrawData* End(bool glCurrent, const Mat4& viewProjection);
    /// Frees the backend's GL objects (call while the GL context is still current).
    void ReleaseGl();

    ImFont* regular() const { return regular_; }
    ImFont* bold() const { return bold_; }

private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    bool glReady_ = false;
    struct WorldList {
        std::unique_ptr<ImDrawList> list;
        Mat4 model{1.0f};
    };
    std::vector<WorldList> worldLists_;  // kept across frames for their buffers
    std::size_t worldUsed_ = 0;
    std::unique_ptr<WorldCanvasPass> worldPass_;
};

}  // namespace engine
