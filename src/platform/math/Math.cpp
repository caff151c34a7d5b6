// Math helpers: scalar easing, vector steps and the rotation conventions of the engine.
#include "platform/math/Math.h"

#include <cmath>

namespace engine {
namespace {

// Below this cos(x) the x turn is treated as exactly ±90 degrees; above float noise, far below
// anything a designer would notice.
constexpr double kGimbalCos = 1e-5;
constexpr double kPiDouble = 3.14159265358979323846;

// Wraps degrees into [0, 360) as a float, never returning 360 or -0 after rounding.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

// Quaternion for a turn about a unit axis.
Quat AxisTurn(float degrees, Vec3 unitAxis) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return Quat(std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

}  // namespace

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float SmoothStep(float a, float b, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return a * (1.0f - t) + b * t;
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    // Adding length to a tiny negative remainder can round up to length itself.
    if (r >= length) r = 0.0f;
    return r;
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    float delta = target - current;
    if (std::fabs(delta) <= maxDelta) return target;
    return current + (delta > 0.0f ? maxDelta : -maxDelta);
}

Vec3 Normalized(Vec3 v) {
    // Length in double so that huge vectors do not overflow to infinity and normalise to zero.
    double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (len <= double(kEpsilonNormal)) return Vec3(0.0f);
    return Vec3(float(v.x / len), float(v.y / len), float(v.z / len));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 delta = target - current;
    float dist = glm::length(delta);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + delta * (maxDelta / dist);
}

float Angle(Vec3 a, Vec3 b) {
    Vec3 na = Normalized(a);
    Vec3 nb = Normalized(b);
    if (na == Vec3(0.0f) || nb == Vec3(0.0f)) return 0.0f;
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot product does not.
    return std::atan2(glm::length(glm::cross(na, nb)), glm::dot(na, nb)) * kRadToDeg;
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 n) {
    float sq = glm::dot(n, n);
    if (sq <= kEpsilonNormal * kEpsilonNormal) return v;
    return v - n * (glm::dot(v, n) / sq);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 unit = Normalized(axis);
    if (unit == Vec3(0.0f)) return kIdentityRotation;
    return AxisTurn(degrees, unit);
}

Quat Euler(float x, float y, float z) {
    Quat qx = AxisTurn(x, Vec3(1.0f, 0.0f, 0.0f));
    Quat qy = AxisTurn(y, Vec3(0.0f, 1.0f, 0.0f));
    Quat qz = AxisTurn(z, Vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

Vec3 EulerAngles(Quat q) {
    // Work in double so that the decomposition is exact for the float quaternion we were given;
    // a float normalisation alone would leave errors that dominate near x = ±90.
    double n = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (n <= double(kEpsilonNormal)) return Vec3(0.0f);
    double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;
    // Elements of R = Ry * Rx * Rz, row then column, in forms that do not assume |q| = 1.
    double m00 = w * w + x * x - y * y - z * z;
    double m01 = 2.0 * (x * y - w * z);
    double m02 = 2.0 * (x * z + w * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = w * w - x * x + y * y - z * z;
    double m12 = 2.0 * (y * z - w * x);
    double m22 = w * w - x * x - y * y + z * z;

    double sinX = -m12;
    double cosX = std::hypot(m02, m22);
    double ax, ay, az;
    if (cosX > kGimbalCos) {
        ax = std::atan2(sinX, cosX);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Pitched straight up or down: only y - z (or y + z) is defined, so y takes all of it.
        double s = sinX > 0.0 ? 1.0 : -1.0;
        ax = s * (kPiDouble * 0.5);
        ay = std::atan2(s * m01, m00);
        az = 0.0;
    }
    constexpr double kToDeg = 180.0 / kPiDouble;
    return Vec3(WrapDegrees(ax * kToDeg), WrapDegrees(ay * kToDeg), WrapDegrees(az * kToDeg));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    Vec3 f = Normalized(from);
    Vec3 t = Normalized(to);
    if (f == Vec3(0.0f) || t == Vec3(0.0f)) return kIdentityRotation;
    float d = glm::dot(f, t);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis works; prefer the one nearest +y so that a
        // level direction turns about the vertical and stays upright.
        Vec3 axis = Normalized(Vec3(0.0f, 1.0f, 0.0f) - f * f.y);
        if (axis == Vec3(0.0f)) axis = Normalized(Vec3(1.0f, 0.0f, 0.0f) - f * f.x);
        return Quat(0.0f, axis.x, axis.y, axis.z);
    }
    Vec3 c = glm::cross(f, t);
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3(0.0f)) return kIdentityRotation;
    Vec3 r = glm::cross(up, f);
    float rLen = glm::length(r);
    if (rLen <= kEpsilonNormal * glm::length(up)) return FromToRotation(Vec3(0.0f, 0.0f, 1.0f), f);
    r /= rLen;
    Vec3 u = glm::cross(f, r);
    // Columns are where +x, +y and +z go.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(Quat a, Quat b) {
    Quat r = glm::conjugate(Normalized(a)) * Normalized(b);
    float v = glm::length(Vec3(r.x, r.y, r.z));
    return 2.0f * std::atan2(v, std::fabs(r.w)) * kRadToDeg;
}

Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return Normalized(a * (1.0f - t) + b * t);
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    a = Normalized(a);
    b = Normalized(b);
    float d = glm::dot(a, b);
    if (d < 0.0f) {
        b = -b;
        d = -d;
    }
    // Nearly equal rotations: sin(theta) is too small to divide by, and a straight blend is exact enough.
    if (d > 0.9995f) return Normalized(a * (1.0f - t) + b * t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    return Normalized(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees) return to;
    if (maxDegrees <= 0.0f) return from;
    return Slerp(from, to, maxDegrees / angle);
}

Quat Normalized(Quat q) {
    float len = glm::length(q);
    if (len <= kEpsilonNormal) return kIdentityRotation;
    return q / len;
}

}  // namespace engine
