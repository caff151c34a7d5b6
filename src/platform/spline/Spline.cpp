// Spline sampling: uniform Catmull-Rom segments and an arc-length table rebuilt when the pose changes.
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace engine {

namespace {
// Table resolution: an open spline of 4 points has 3 segments, so 192 steps and 193 entries. More
// samples make distances more accurate but each rebuild slower.
constexpr int kSamplesPerSegment = 64;

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the slopes, which are (p2 -
// p0) / 2 at the start and (p3 - p1) / 2 at the end.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
}  // namespace

// Each segment gets an equal share of t, whatever its length. With 4 open points, t = 0.5 scales
// to 1.5: segment 1, halfway between points[1] and points[2].
Vec3 Spline::LocalPoint(float t) const {
    const int n = static_cast<int>(points.size());
    if (n == 0) return Vec3(0.0f);
    if (n == 1) return points[0];
    const int segments = closed ? n : n - 1;
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // At t = 1 the scaled value equals the segment count; the cap keeps the last segment with u =
    // 1, which gives its end point.
    const int seg = std::min(static_cast<int>(scaled), segments - 1);
    const float u = scaled - static_cast<float>(seg);
    auto at = [&](int i) -> Vec3 {
        // The second modulo handles negative indices, as C++ keeps the sign: with n = 4, index -1
        // becomes 3.
        if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
        // Open ends continue straight so the curve starts and ends on the end points.
        if (i < 0) return 2.0f * points[0] - points[1];
        if (i >= n)
            return 2.0f * points[static_cast<std::size_t>(n - 1)] - points[static_cast<std::size_t>(n - 2)];
        return points[static_cast<std::size_t>(i)];
    };
    return CatmullRom(at(seg - 1), at(seg), at(seg + 1), at(seg + 2), u);
}

// Entry i holds the world-space length from the start to parameter i / samples, so scaling the
// object changes distances. The table is reused while the cache is valid and the matrix is exactly
// equal.
void Spline::Rebuild() const {
    const Mat4 m = transform().LocalToWorldMatrix();
    if (cacheValid_ && m == cachedMatrix_) return;
    cachedMatrix_ = m;
    cacheValid_ = true;
    cumulative_.clear();
    const int n = static_cast<int>(points.size());
    const int segments = n < 2 ? 0 : (closed ? n : n - 1);
    // At least one step is taken, so the table has two entries even without a segment, and
    // ParameterAt never divides by zero entries.
    const int samples = std::max(1, segments * kSamplesPerSegment);
    float total = 0;
    Vec3 previous = Vec3(m * Vec4(LocalPoint(0), 1));
    cumulative_.push_back(0);
    for (int i = 1; i <= samples; ++i) {
        const Vec3 p = Vec3(m * Vec4(LocalPoint(static_cast<float>(i) / static_cast<float>(samples)), 1));
        total += glm::length(p - previous);
        cumulative_.push_back(total);
        previous = p;
    }
}

float Spline::length() const {
    Rebuild();
    return cumulative_.back();
}

// Finds the table interval around the distance and interpolates in it. For a table of 0, 2, 6 and
// distance 3, the interval is 2 to 6, f = 0.25 and the result is (1 + 0.25) / 2 = 0.625.
float Spline::ParameterAt(float distance) const {
    Rebuild();
    const float total = cumulative_.back();
    if (total <= 0) return 0;
    distance = closed ? Repeat(distance, total) : std::clamp(distance, 0.0f, total);
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    // Distance 0 matches the first entry, which has no predecessor for the i - 1 below.
    if (it == cumulative_.begin()) return 0;
    const std::size_t i = static_cast<std::size_t>(it - cumulative_.begin());
    const float a = cumulative_[i - 1], b = cumulative_[i];
    const float f = b > a ? (distance - a) / (b - a) : 0;
    return (static_cast<float>(i - 1) + f) / static_cast<float>(cumulative_.size() - 1);
}

Vec3 Spline::Evaluate(float t) const {
    return transform().TransformPoint(LocalPoint(t));
}

Vec3 Spline::EvaluateByDistance(float distance) const {
    return Evaluate(ParameterAt(distance));
}

// Takes the difference of two points 0.001 of the parameter to either side; at the ends the clamp
// makes it one-sided.
Vec3 Spline::TangentByDistance(float distance) const {
    const float t = ParameterAt(distance);
    const float h = 1e-3f;
    const Vec3 a = Evaluate(std::max(t - h, 0.0f));
    const Vec3 b = Evaluate(std::min(t + h, 1.0f));
    return Normalized(b - a);
}

void SplineFollower::Update() {
    Spline* s = spline.get();
    if (!follow || !s) return;
    const float total = s->length();
    distance += speed * direction_ * Time::deltaTime();
    switch (wrap) {
        case SplineWrap::Loop:
            distance = total > 0 ? Repeat(distance, total) : 0;
            break;
        case SplineWrap::Clamp:
            distance = std::clamp(distance, 0.0f, total);
            break;
        case SplineWrap::PingPong:
            // Overshoot is reflected: with a total of 10, a distance of 10.5 becomes 9.5 and the
            // direction flips.
            if (distance > total) {
                distance = 2 * total - distance;
                direction_ = -direction_;
            } else if (distance < 0) {
                distance = -distance;
                direction_ = -direction_;
            }
            break;
    }
    transform().SetPosition(s->EvaluateByDistance(distance));
    if (faceDirection) {
        // The tangent points towards growing distance, so it is turned to the actual motion: a
        // negative speed reverses it, and a negative direction as well turns it back.
        const Vec3 forward = s->TangentByDistance(distance) * (direction_ * (speed < 0 ? -1.0f : 1.0f));
        // A zero vector gives no heading, so the rotation is left as it was.
        if (glm::length(forward) > 0) transform().SetRotation(LookRotation(forward));
    }
}

}  // namespace engine
