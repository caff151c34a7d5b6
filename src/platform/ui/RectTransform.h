// RectTransform: a widget's rectangle inside its parent's (anchors, pivot, size, anchored position),
// kept in step with the object's Transform so that code may move UI objects either way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    /// Anchors in the parent's rectangle, 0..1 each axis; equal anchors fix the size to sizeDelta.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle placed at the anchors, 0..1 each axis.
    Vec2 pivot{0.5f, 0.5f};
    /// Size beyond what the anchors span, in canvas units.
    Vec2 sizeDelta{100.0f, 100.0f};
    /// Offset of the pivot from the anchors' reference point, in canvas units.
    Vec2 anchoredPosition{0.0f, 0.0f};

    void Fields(FieldVisitor& v) override;
    void Create() override;

    /// The rectangle in this object's local space (the pivot at the origin), as of the last layout.
    Rect rect() const { return rect_; }
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    /// For screen-space canvases world x and y are screen pixels; this is the corners' bounds.
    Rect WorldRect() const;

    /// Moves the pivot and lays out the subtree at once.
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    /// Lays out this rectangle and its subtree against the parent's rectangle now.
    void LayoutNow();

    /// Places this rectangle in the parent's local rectangle and writes the transform's position.
    void ApplyLayout(const Rect& parentRect);
    /// Used by root canvases, whose rectangle is the screen's.
    void SetRootRect(const Rect& rect) { rect_ = rect; }

private:
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    std::optional<std::uint32_t> writtenVersion_;
};

/// The local rectangle that children of the object are laid out in, when it has one.
std::optional<Rect> LayoutRectOf(const SceneObject& object);
/// Lays out every RectTransform below the object against the given rectangle.
void LayoutChildren(SceneObject& object, const Rect& rect);

}  // namespace engine
