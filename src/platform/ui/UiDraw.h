// UiDraw: the per-canvas drawing context widgets write into (an ImGui draw list in screen pixels) and
// the helpers that map widget-local geometry onto the screen.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Types.h"
#include "platform/ui/Graphic.h"

struct ImDrawList;
struct ImFont;

namespace engine {

struct UiDrawContext {
    ImDrawList* list = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    CanvasView view;
    /// Set while drawing a depth-tested world canvas: geometry then stays in the canvas's plane (its
    /// object's local x and y, y up) and the GL pass places it in the 3-D view.
    std::optional<Mat4> planeFromWorld;

    /// Vertices written so far, to mark where a widget's geometry starts.
    int VertexCount() const;
    /// Widgets emit in local canvas units with y pointing down (ImGui's way); this moves the vertices
    /// from `start` on through the widget's transform onto the screen (or into the canvas plane).
    void MapLocal(int start, const Mat4& localToWorld) const;
    /// Screen pixels (bottom-left origin) to ImGui's (top-left origin).
    Vec2 ToImGui(Vec2 screen) const { return {screen.x, view.screen.y - screen.y}; }
    /// Packs a colour as ImGui does.
    static unsigned int Pack(Color c);
    /// A textured (or, with texture null, plain) fan around points[0], uvs per point.
    void Fan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color c, void* texture) const;
};

}  // namespace engine
