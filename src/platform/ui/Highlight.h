// Highlight: a dark overlay over its rectangle with a cut-out fitted around a target widget; presses
// inside the cut-out go through to what is below.
#pragma once

#include <optional>

#include "platform/math/Rect.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RectTransform;

class Highlight : public Graphic {
public:
    Highlight() { colour = {0.0f, 0.0f, 0.0f, 0.7f}; }

    /// The widget the cut-out fits; none covers everything.
    Ref<RectTransform> target;
    /// Extra room around the target, in canvas units of the target.
    Vec2 padding{0.0f, 0.0f};

    void Fields(FieldVisitor& v) override;
    void Draw(UiDrawContext& context) const override;
    bool HitsAt(Vec2 screenPoint, const CanvasView& view) const override;

    void SetTarget(RectTransform* rect) { target = rect; }
    /// The hole in screen pixels, when there is a live target.
    std::optional<Rect> CutoutOnScreen(const CanvasView& view) const;
};

}  // namespace engine
