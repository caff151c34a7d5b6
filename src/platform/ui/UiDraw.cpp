// UiDraw: mapping widget geometry onto the screen and the textured fan the fills need.
#include "platform/ui/UiDraw.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace engine {

// Carries widget geometry from local units to the screen or the canvas plane. A widget notes
// VertexCount, emits its shapes with y down, by Fan or straight into the list, then passes that
// count to MapLocal. MapLocal rewrites the vertices in place from there to the end of the buffer,
// so a widget's geometry must be mapped once, before the next widget emits.
int UiDrawContext::VertexCount() const {
    return list->VtxBuffer.Size;
}

void UiDrawContext::MapLocal(int start, const Mat4& localToWorld) const {
    if (planeFromWorld) {
        const Mat4 toPlane = *planeFromWorld * localToWorld;
        for (int i = start; i < list->VtxBuffer.Size; ++i) {
            ImDrawVert& v = list->VtxBuffer[i];
            // Negating y undoes the widgets' downward axis before the matrix applies; the result
            // keeps y up.
            const Vec4 p = toPlane * Vec4(v.pos.x, -v.pos.y, 0.0f, 1.0f);
            v.pos = ImVec2(p.x, p.y);
        }
        return;
    }
    for (int i = start; i < list->VtxBuffer.Size; ++i) {
        ImDrawVert& v = list->VtxBuffer[i];
        const Vec3 world(localToWorld * Vec4(v.pos.x, -v.pos.y, 0.0f, 1.0f));
        const Vec2 p = ToImGui(view.ToScreen(world));
        v.pos = ImVec2(p.x, p.y);
    }
}

unsigned int UiDrawContext::Pack(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

void UiDrawContext::Fan(const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color c,
                        void* texture) const {
    if (points.size() < 3) return;
    if (texture) list->PushTextureID(texture);
    const int n = static_cast<int>(points.size());
    // A fan of 5 points has 3 triangles, hence 9 indices; the writes below must match these
    // counts.
    list->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may begin a new vertex offset and restart the index count.
    const auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    for (int i = 1; i + 1 < n; ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    const ImU32 col = Pack(c);
    const ImVec2 white = list->_Data->TexUvWhitePixel;
    for (int i = 0; i < n; ++i) {
        const ImVec2 uv = texture ? ImVec2(uvs[i].x, uvs[i].y) : white;
        list->PrimWriteVtx(ImVec2(points[i].x, points[i].y), uv, col);
    }
    if (texture) list->PopTextureID();
}

}  // namespace engine
