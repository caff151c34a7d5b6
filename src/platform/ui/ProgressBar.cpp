// ProgressBar: clamping, the fill image it drives, or its own track and fill.
#include "platform/ui/ProgressBar.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiImage.h"

namespace engine {

void ProgressBar::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("fillImage", fillImage);
    v("fillColour", fillColour);
}

void ProgressBar::Methods(MethodTable& m) {
    m("SetValue", &ProgressBar::SetValue);
}

void ProgressBar::SetValue(float v) {
    // NaN would pass through clamp unchanged, so it falls back to minValue, as do both infinities.
    if (!std::isfinite(v)) v = minValue;
    // The bounds are sorted because std::clamp needs low <= high, while minValue may be the larger
    // one for a reversed bar.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (UiImage* image = fillImage.get()) image->SetFillAmount(normalizedValue());
}

void ProgressBar::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // Runs after both bounds are stored, to clamp again and refresh the image: a value of 8
    // becomes 5 when the range shrinks to 0..5.
    SetValue(value);
}

float ProgressBar::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: 8 in 10..0 gives -2 / -10 = 0.2.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void ProgressBar::Draw(UiDrawContext& context) const {
    RectTransform* rt = rectTransform();
    if (!rt || fillImage) return;
    const Rect r = rt->rect();
    // Marks where this bar's vertices begin, so MapLocal can be given just those added below,
    // which are in local space with y negated.
    const int start = context.VertexCount();
    const ImVec2 topLeft(r.xMin(), -r.yMax()), bottomRight(r.xMax(), -r.yMin());
    context.list->AddRectFilled(topLeft, bottomRight, UiDrawContext::Pack(DrawColour()));
    const float filled = r.xMin() + r.width * normalizedValue();
    // The fill goes over the track and is skipped at zero. A bar 200 wide from -100 at 0.25 fills
    // up to -50.
    if (filled > r.xMin())
        context.list->AddRectFilled(topLeft, ImVec2(filled, bottomRight.y), UiDrawContext::Pack(fillColour));
    context.MapLocal(start, object().transform().LocalToWorldMatrix());
}

}  // namespace engine
