// UiRenderer: the Dear ImGui context behind the UI (fonts, frame, draw data) and its OpenGL 3 backend
// once a GL context is current.
#pragma once

#include "platform/math/Types.h"

struct ImGuiContext;
struct ImDrawList;
struct ImDrawData;
struct ImFont;

namespace engine {

struct PointerState;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Starts an ImGui frame of this size with the pointer fed in; returns the list the UI draws into.
    ImDrawList* Begin(int width, int height, const PointerState& pointer, float deltaSeconds, bool glCurrent);
    /// Finishes the frame; with GL current, renders it through the OpenGL 3 backend.
    const ImDrawData* End(bool glCurrent);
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
};

}  // namespace engine
