// Rect: an axis-aligned 2D rectangle given by its min corner and size, for screen and UI areas.
#pragma once

#include <algorithm>

#include "platform/math/Types.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The rectangle spanning two corners, whatever their order.
    static Rect MinMax(Vec2 a, Vec2 b) {
        Vec2 lo = glm::min(a, b);
        Vec2 hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // A negative size is read as extending the other way from (x, y).
    float xMin() const { return std::min(x, x + width); }
    float xMax() const { return std::max(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float yMax() const { return std::max(y, y + height); }
    Vec2 min() const { return {xMin(), yMin()}; }
    Vec2 max() const { return {xMax(), yMax()}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// True for points on the min edges and inside; the max edges are outside, so tiled rects never
    /// both claim a point.
    bool Contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    /// True when the interiors intersect; rects that only touch along an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return xMin() < o.xMax() && o.xMin() < xMax() && yMin() < o.yMax() && o.yMin() < yMax();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
