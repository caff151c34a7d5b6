// Graphic: screen quads of widgets and the default hit test.
#include "platform/ui/Graphic.h"

#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Vec2 CanvasView::ToScreen(Vec3 worldPoint) const {
    if (!world) return Vec2(worldPoint);
    const Vec4 clip = viewProjection * Vec4(worldPoint, 1.0f);
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return {(clip.x / w * 0.5f + 0.5f) * screen.x, (clip.y / w * 0.5f + 0.5f) * screen.y};
}

bool QuadContains(const std::array<Vec2, 4>& quad, Vec2 point) {
    // Inside when the point is on the same side of every edge; points on an edge count as inside.
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = quad[i];
        const Vec2 b = quad[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross > 0.0f) ++positive;
        if (cross < 0.0f) ++negative;
    }
    if (positive > 0 && negative > 0) return false;
    // A degenerate quad (zero size, or seen edge-on) holds nothing.
    const Vec2 d1 = quad[2] - quad[0];
    const Vec2 d2 = quad[3] - quad[1];
    return std::abs(d1.x * d2.y - d1.y * d2.x) > 1e-6f;
}

void Graphic::Fields(FieldVisitor& v) {
    v("colour", colour);
    v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

std::array<Vec2, 4> Graphic::ScreenCorners(const CanvasView& view) const {
    std::array<Vec2, 4> out{};
    RectTransform* rt = rectTransform();
    if (!rt) return out;
    auto corners = rt->WorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = view.ToScreen(corners[i]);
    return out;
}

bool Graphic::HitsAt(Vec2 screenPoint, const CanvasView& view) const {
    if (!rectTransform()) return false;
    return QuadContains(ScreenCorners(view), screenPoint);
}

Color Graphic::DrawColour() const {
    Color c = colour;
    if (auto* button = GetComponent<Button>()) {
        const Color t = button->Tint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

}  // namespace engine
