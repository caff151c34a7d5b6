// Graphic: the base of every drawn widget (colour, raycast flag, its quad on screen) and CanvasView,
// how one canvas maps to screen pixels.
#pragma once

#include <array>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;
struct UiDrawContext;

/// Maps a canvas's world space to screen pixels (bottom-left origin, +y up).
struct CanvasView {
    Vec2 screen{540.0f, 960.0f};
    bool world = false;  // a world-space canvas, seen through viewProjection
    Mat4 viewProjection{1.0f};

    /// Screen-space canvases use world x and y as pixels; world-space ones are projected.
    Vec2 ToScreen(Vec3 worldPoint) const;
};

/// Point inside a convex quad given in order around its edge (either winding).
bool QuadContains(const std::array<Vec2, 4>& quad, Vec2 point);

class Graphic : public Component {
public:
    Color colour = Color::kWhite;
    /// Whether a press can land on this widget (and stop there).
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;

    RectTransform* rectTransform() const;
    /// Local rectangle corners mapped to screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> ScreenCorners(const CanvasView& view) const;
    /// Whether a press at this screen point lands on the widget.
    virtual bool HitsAt(Vec2 screenPoint, const CanvasView& view) const;
    /// Adds the widget's geometry to the canvas's draw list.
    virtual void Draw(UiDrawContext& context) const = 0;
    /// The colour with the tint of a button on the same object.
    Color DrawColour() const;
};

}  // namespace engine
