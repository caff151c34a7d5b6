// AnimationCurve: keys with tangents evaluated as cubic Hermite segments; content easing and clip curves.
#pragma once

#include <vector>

#include "platform/scene/Fields.h"

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    /// A straight line between two keys.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Flat tangents at both ends: smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The curve's value at a time; before the first key and after the last the end values hold.
    float Evaluate(float time) const;
    bool empty() const { return keys.empty(); }
    /// Time of the last key (0 when empty).
    float duration() const { return keys.empty() ? 0.0f : keys.back().time; }

    void Fields(FieldVisitor& v) { v("keys", keys); }

    std::vector<CurveKey> keys;  // sorted by time
};

}  // namespace engine
