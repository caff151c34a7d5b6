// Highlight: the overlay around a cut-out, drawn and hit-tested in screen pixels (drawn in the canvas
// plane on a depth-tested world canvas).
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

// Fits an upright box around the four projected corners, so a rotated target gets a hole larger
// than itself.
std::optional<Rect> Highlight::CutoutOnScreen(const CanvasView& view) const {
    RectTransform* t = target.get();
    if (!t) return std::nullopt;
    auto corners = t->WorldCorners();
    Vec2 lo = view.ToScreen(corners[0]), hi = lo;
    for (const Vec3& c : corners) {
        lo = glm::min(lo, view.ToScreen(c));
        hi = glm::max(hi, view.ToScreen(c));
    }
    // On a screen canvas world units are pixels, so padding of 10 at a world scale of 0.5 adds 5
    // pixels on each side.
    const Vec2 pad = padding * Vec2(t->object().transform().lossyScale());
    return Rect::MinMax(lo - pad, hi + pad);
}

bool Highlight::HitsAt(Vec2 screenPoint, const CanvasView& view) const {
    // The overlay takes a press only inside its own quad and outside the hole; without a live
    // target there is no hole and the whole quad takes it.
    if (!Graphic::HitsAt(screenPoint, view)) return false;
    auto hole = CutoutOnScreen(view);
    return !(hole && hole->Contains(screenPoint));
}

void Highlight::Draw(UiDrawContext& context) const {
    if (!rectTransform()) return;
    // On a depth-tested world canvas the pieces are laid out in the canvas plane instead of on screen.
    const std::optional<Mat4>& plane = context.planeFromWorld;
    // All geometry below goes through this mapping, so overlay and hole share one space: plane
    // coordinates when there is a plane, screen pixels otherwise.
    auto place = [&](Vec3 world) {
        return plane ? Vec2(*plane * Vec4(world, 1.0f)) : context.view.ToScreen(world);
    };
    auto bounds = [&](const std::array<Vec3, 4>& corners) {
        Vec2 lo = place(corners[0]), hi = lo;
        for (const Vec3& c : corners) {
            lo = glm::min(lo, place(c));
            hi = glm::max(hi, place(c));
        }
        return Rect::MinMax(lo, hi);
    };
    const Rect area = bounds(rectTransform()->WorldCorners());
    const Vec2 lo = area.min(), hi = area.max();
    const ImU32 col = UiDrawContext::Pack(DrawColour());
    auto fill = [&](Vec2 a, Vec2 b) {
        // A strip vanishes when the hole reaches that edge of the overlay; empty or inverted ones
        // are dropped here.
        if (b.x <= a.x || b.y <= a.y) return;
        // Here a is the lower-left and b the upper-right corner with y up, so the corners are
        // recombined into top-left and bottom-right for the draw list.
        const Vec2 p = plane ? Vec2(a.x, b.y) : context.ToImGui({a.x, b.y});
        const Vec2 q = plane ? Vec2(b.x, a.y) : context.ToImGui({b.x, a.y});
        context.list->AddRectFilled(ImVec2(p.x, p.y), ImVec2(q.x, q.y), col);
    };
    std::optional<Rect> hole;
    if (!plane) {
        hole = CutoutOnScreen(context.view);
    } else if (RectTransform* t = target.get()) {
        const Rect r = bounds(t->WorldCorners());
        // The length of the matrix's first column is how far one world unit along x reaches in the
        // plane. Padding of 10 at a world scale of 0.01 and a plane scale of 100 comes back to 10.
        const float planeScale = glm::length(Vec3((*plane)[0]));
        const Vec2 pad = padding * Vec2(t->object().transform().lossyScale()) * planeScale;
        hole = Rect::MinMax(r.min() - pad, r.max() + pad);
    }
    if (!hole) {
        fill(lo, hi);
        return;
    }
    // Clamping keeps the strips inside the overlay. A hole wholly to the right collapses to zero
    // width at hi.x, and the left strip then closes the gap between the upper and lower ones.
    const Vec2 hlo = glm::clamp(hole->min(), lo, hi), hhi = glm::clamp(hole->max(), lo, hi);
    // The upper and lower strips span the full width and the side ones only the hole's height.
    // They must not overlap, or a translucent colour would be blended twice and show darker there.
    fill({lo.x, hhi.y}, hi);              // above the hole
    fill(lo, {hi.x, hlo.y});              // below
    fill({lo.x, hlo.y}, {hlo.x, hhi.y});  // left
    fill({hhi.x, hlo.y}, {hi.x, hhi.y});  // right
}

}  // namespace engine
