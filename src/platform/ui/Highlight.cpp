// Highlight: the overlay around a cut-out, drawn and hit-tested in screen pixels.
#include "platform/ui/Highlight.h"

#include <imgui.h>

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace engine {

void Highlight::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("target", target);
    v("padding", padding);
}

std::optional<Rect> Highlight::CutoutOnScreen(const CanvasView& view) const {
    RectTransform* t = target.get();
    if (!t) return std::nullopt;
    auto corners = t->WorldCorners();
    Vec2 lo = view.ToScreen(corners[0]), hi = lo;
    for (const Vec3& c : corners) {
        lo = glm::min(lo, view.ToScreen(c));
        hi = glm::max(hi, view.ToScreen(c));
    }
    const Vec2 pad = padding * Vec2(t->object().transform().lossyScale());
    return Rect::MinMax(lo - pad, hi + pad);
}

bool Highlight::HitsAt(Vec2 screenPoint, const CanvasView& view) const {
    if (!Graphic::HitsAt(screenPoint, view)) return false;
    auto hole = CutoutOnScreen(view);
    return !(hole && hole->Contains(screenPoint));
}

void Highlight::Draw(UiDrawContext& context) const {
    if (!rectTransform()) return;
    auto corners = ScreenCorners(context.view);
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const ImU32 col = UiDrawContext::Pack(DrawColour());
    auto fill = [&](Vec2 a, Vec2 b) {
        if (b.x <= a.x || b.y <= a.y) return;
        const Vec2 p = context.ToImGui({a.x, b.y}), q = context.ToImGui({b.x, a.y});
        context.list->AddRectFilled(ImVec2(p.x, p.y), ImVec2(q.x, q.y), col);
    };
    auto hole = CutoutOnScreen(context.view);
    if (!hole) {
        fill(lo, hi);
        return;
    }
    const Vec2 hlo = glm::clamp(hole->min(), lo, hi), hhi = glm::clamp(hole->max(), lo, hi);
    fill({lo.x, hhi.y}, hi);              // above the hole
    fill(lo, {hi.x, hlo.y});              // below
    fill({lo.x, hlo.y}, {hlo.x, hhi.y});  // left
    fill({hhi.x, hlo.y}, {hi.x, hhi.y});  // right
}

}  // namespace engine
