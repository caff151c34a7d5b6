// RectTransform: layout against the parent's rectangle and the two-way sync with the Transform.
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", anchoredPosition);
}

void RectTransform::Create() {
    // Instantiated widgets get their layout before any later hook of theirs runs.
    LayoutNow();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Mat4 m = object().transform().LocalToWorldMatrix();
    const Vec2 lo = rect_.min();
    const Vec2 hi = rect_.max();
    auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    LayoutNow();  // takes in any move made through the transform first
    anchoredPosition = position;
    LayoutNow();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    sizeDelta = size;
    LayoutNow();
}

void RectTransform::LayoutNow() {
    Canvas* canvas = object().GetComponent<Canvas>();
    if (canvas && canvas->IsRootScreenSpace()) {
        canvas->Layout(Vec2(0.0f));
        return;
    }
    Transform* parent = object().transform().parent();
    std::optional<Rect> parentRect = parent ? LayoutRectOf(parent->object()) : std::nullopt;
    if (parentRect) {
        ApplyLayout(*parentRect);
    } else {
        // A root rectangle (a world-space canvas) is just its size around the pivot.
        rect_ = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    }
    LayoutChildren(object(), rect_);
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    const Vec2 parentMin = parentRect.min();
    const Vec2 parentSize = parentRect.max() - parentMin;
    const Vec2 lo = parentMin + anchorMin * parentSize;
    const Vec2 hi = parentMin + anchorMax * parentSize;
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 reference = lo + (hi - lo) * pivot;

    Transform& t = object().transform();
    // Code that moved the transform since our last write wins: the anchored position follows it.
    if (writtenVersion_ && t.version() != *writtenVersion_)
        anchoredPosition = Vec2(t.localPosition()) - reference;
    const Vec3 current = t.localPosition();
    const Vec3 wanted(reference + anchoredPosition, current.z);
    if (current != wanted) t.SetLocalPosition(wanted);
    writtenVersion_ = t.version();
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::optional<Rect> LayoutRectOf(const SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
    if (auto* canvas = object.GetComponent<Canvas>()) return canvas->rect();
    return std::nullopt;
}

void LayoutChildren(SceneObject& object, const Rect& rect) {
    for (Transform* child : object.transform().children()) {
        SceneObject& o = child->object();
        if (o.IsDestroyed()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;  // plain objects keep their own positions, and so do their children
        rt->ApplyLayout(rect);
        LayoutChildren(o, rt->rect());
    }
}

}  // namespace engine
