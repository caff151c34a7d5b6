// UiImage: plain, rounded, textured and filled rectangles.
#include "platform/ui/UiImage.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDraw.h"

namespace engine {
namespace {

// Points of a radial fill around the rectangle's centre, on its edge, corners included.
std::vector<Vec2> RadialOutline(Vec2 lo, Vec2 hi, float amount, int origin, bool clockwise) {
    const Vec2 centre = (lo + hi) * 0.5f;
    const Vec2 half = (hi - lo) * 0.5f;
    // Degrees run counter-clockwise from local right, and an origin outside 0..3 is clamped to the
    // nearest valid one.
    const float start =
        std::array{-90.0f, 0.0f, 90.0f, 180.0f}[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
    const float sweep = amount * 360.0f;
    const float direction = clockwise ? -1.0f : 1.0f;

    // Offsets are degrees travelled from the start in the fill's direction, so one ascending sort
    // orders the outline for both directions.
    std::vector<float> offsets{0.0f, sweep};
    const float cornerAngle = std::atan2(half.y, half.x) * 180.0f / std::numbers::pi_v<float>;
    for (float corner : {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle}) {
        // Adding 720 keeps the fmod argument positive. Clockwise from the bottom of a square, the
        // corner at 225 gives -315 + 720 = 405, hence 45; a quarter fill sweeps 90 and so includes
        // that corner alone.
        float offset = std::fmod(direction * (corner - start) + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep) offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());

    std::vector<Vec2> points{centre};
    for (float offset : offsets) {
        const float a = (start + direction * offset) * std::numbers::pi_v<float> / 180.0f;
        const Vec2 dir(std::cos(a), std::sin(a));
        // The distance along the ray to a vertical edge, and below it to a horizontal one; the
        // nearer is where the ray leaves the rectangle. A ray almost parallel to an edge gets a
        // huge distance instead of a division by zero.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
        points.push_back(centre + dir * std::min(tx, ty));
    }
    return points;
}

}  // namespace

void UiImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture);
    v("cornerRadius", cornerRadius);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
}

void UiImage::Methods(MethodTable& m) {
    m("SetFillAmount", &UiImage::SetFillAmount);
}

void UiImage::SetFillAmount(float amount) {
    // Clamping alone would let NaN through, so non-finite amounts become 0, positive infinity
    // included.
    fillAmount = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
}

void UiImage::Draw(UiDrawContext& context) const {
    RectTransform* rt = rectTransform();
    const Color c = DrawColour();
    if (!rt || c.a <= 0.0f) return;
    const Rect r = rt->rect();
    Vec2 lo = r.min(), hi = r.max();
    const Vec2 size = hi - lo;
    void* tex = texture ? texture->ImTextureId() : nullptr;
    // Clamped again because fillAmount is public and can be set without SetFillAmount.
    const float amount = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;

    const int start = context.VertexCount();
    // Texture v runs from the top row down; local y runs up.
    auto uvOf = [&](Vec2 p) { return Vec2((p.x - r.min().x) / size.x, 1.0f - (p.y - r.min().y) / size.y); };
    auto flip = [](Vec2 p) { return Vec2(p.x, -p.y); };

    // A full radial fill takes the plain branch, where corner rounding applies.
    if (fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        std::vector<Vec2> points = RadialOutline(lo, hi, amount, fillOrigin, fillClockwise);
        std::vector<Vec2> uvs;
        for (Vec2& p : points) {
            // The texture coordinate is taken before the flip, since uvOf expects y up.
            uvs.push_back(uvOf(p));
            p = flip(p);
        }
        context.Fan(points, uvs, c, tex);
    } else {
        if (fillMethod == FillMethod::Horizontal) {
            // Origin 1 keeps the right edge fixed and other values the left: from -100 to 100 with
            // amount 0.25, origin 1 leaves 50 to 100.
            if (fillOrigin == 1)
                lo.x = hi.x - size.x * amount;
            else
                hi.x = lo.x + size.x * amount;
        } else if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1)
                lo.y = hi.y - size.y * amount;
            else
                hi.y = lo.y + size.y * amount;
        }
        const ImVec2 topLeft(lo.x, -hi.y), bottomRight(hi.x, -lo.y);
        if (tex) {
            // uvOf divides by the full size, so a partial fill crops the texture instead of
            // squeezing it: a quarter fill from the left shows u from 0 to 0.25.
            const Vec2 uv0 = uvOf({lo.x, hi.y}), uv1 = uvOf({hi.x, lo.y});
            context.list->AddImage(tex, topLeft, bottomRight, ImVec2(uv0.x, uv0.y), ImVec2(uv1.x, uv1.y),
                                   UiDrawContext::Pack(c));
        } else {
            // The radius is capped at half the filled part's shorter side: a part 10 wide and 20
            // high turns a radius of 8 into 5.
            const float rounding = std::min({cornerRadius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
            context.list->AddRectFilled(topLeft, bottomRight, UiDrawContext::Pack(c),
                                        std::max(rounding, 0.0f));
        }
    }
    context.MapLocal(start, object().transform().LocalToWorldMatrix());
}

}  // namespace engine
