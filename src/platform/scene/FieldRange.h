// FieldRange: the values a numeric content field may hold, stated next to the field:
// v("fireRate", fireRate, engine::Above(0)). Loading content refuses a value outside it; copies of
// live objects and debug dumps ignore it.
#pragma once

#include <limits>
#include <string>

namespace engine {

/// Content positions further than this from the origin on any axis are refused: far past any level,
/// and close enough that floats still resolve centimetres.
inline constexpr float kWorldBound = 100000.0f;

/// Copies a pool makes up front: far past any level's need, and few enough to make at load.
inline constexpr double kMaxPoolSize = 10000;

struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;

    constexpr FieldRange AtMost(double limit) const {
        FieldRange r = *this;
        r.max = limit;
        return r;
    }
    constexpr bool Contains(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    /// "at least 0", "above 0", "from 1 to 64", "above 0 and at most 100".
    std::string Describe() const;
};

constexpr FieldRange AtLeast(double min) {
    return {min, std::numeric_limits<double>::infinity(), false};
}
constexpr FieldRange Above(double min) {
    return {min, std::numeric_limits<double>::infinity(), true};
}
constexpr FieldRange Between(double min, double max) {
    return {min, max, false};
}
/// A lens angle in degrees: a flat or inside-out view is no view.
inline constexpr FieldRange kFieldOfViewRange = Above(0).AtMost(179);

/// Each axis within kWorldBound of the origin.
constexpr FieldRange InWorld() {
    return Between(-kWorldBound, kWorldBound);
}

}  // namespace engine
