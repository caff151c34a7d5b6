// Math helpers with the engine's conventions: +x right, +y up, +z forward, angles in degrees.
//
// A positive turn about +y takes +z toward +x. Euler angles apply z, then x, then y. Game code uses
// these helpers rather than glm's look-at or Euler functions, whose axes and orders differ.
#pragma once

#include "platform/math/Types.h"

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
/// Vectors at or below this length count as having no direction.
inline constexpr float kEpsilonNormal = 1e-5f;
inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// ---- Scalars ----

/// t limited to [0, 1].
inline float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
/// v limited to [lo, hi].
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
/// Blend from a to b with t clamped to [0, 1]; t = 1 gives b exactly.
inline float Lerp(float a, float b, float t) {
    t = Clamp01(t);
    return a * (1.0f - t) + b * t;
}
/// Blend from a to b with t used as given, so it extrapolates outside [0, 1].
inline float LerpUnclamped(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}
/// Where v lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// Blend from a to b with t clamped and eased in and out (zero slope at both ends).
float SmoothStep(float a, float b, float t);
/// t wrapped into [0, length); 0 for a non-positive length.
float Repeat(float t, float length);
/// The shortest signed turn from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Blend between angles in degrees along the shorter way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
/// current moved toward target by at most maxDelta, never past it; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// ---- Vectors ----

inline float Dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
inline float Magnitude(Vec3 v) {
    return glm::length(v);
}
inline float SqrMagnitude(Vec3 v) {
    return glm::dot(v, v);
}
inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(b - a);
}
/// v scaled to unit length, or zero when |v| <= kEpsilonNormal.
Vec3 Normalized(Vec3 v);
/// Blend from a to b with t clamped to [0, 1]; t = 1 gives b exactly.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return a * (1.0f - t) + b * t;
}
/// Blend from a to b with t used as given.
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a * (1.0f - t) + b * t;
}
/// current moved toward target by at most maxDelta, never past it; a negative maxDelta moves away.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// The unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);
/// v with its component along the plane normal n removed; v itself for a zero normal.
Vec3 ProjectOnPlane(Vec3 v, Vec3 n);

// ---- Rotations ----

/// A turn of `degrees` about `axis` (any length); identity for a zero axis.
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation applying z, then x, then y (degrees): qy * qx * qz.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
/// The (x, y, z) that Euler() would turn back into q, each in [0, 360). At x = 90 or 270 only the
/// sum or difference of y and z is defined; z is then 0 and y carries the whole turn.
Vec3 EulerAngles(Quat q);
/// The rotation whose +z is `forward` and whose +y is as close to `up` as possible. Identity for a
/// zero forward; when forward is parallel to up (or up is zero) the shortest turn from +z.
Quat LookRotation(Vec3 forward, Vec3 up = {0.0f, 1.0f, 0.0f});
/// The shortest turn taking direction `from` onto direction `to`; identity when either is zero.
Quat FromToRotation(Vec3 from, Vec3 to);
/// The angle of the turn between two rotations in degrees, 0..180.
float Angle(Quat a, Quat b);
/// Normalised linear blend along the shorter arc, t clamped to [0, 1].
Quat Nlerp(Quat a, Quat b, float t);
/// Constant-speed blend along the shorter arc, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// from turned toward to by at most maxDegrees along the shorter arc, never past it; a negative
/// maxDegrees leaves from as it is.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// q scaled to unit length; identity when |q| <= kEpsilonNormal.
Quat Normalized(Quat q);
inline Quat Inverse(Quat q) {
    return glm::inverse(q);
}

/// v turned by q.
inline Vec3 Rotate(Quat q, Vec3 v) {
    return q * v;
}
/// Where q sends +z.
inline Vec3 Forward(Quat q) {
    return q * Vec3(0.0f, 0.0f, 1.0f);
}
/// Where q sends +y.
inline Vec3 Up(Quat q) {
    return q * Vec3(0.0f, 1.0f, 0.0f);
}
/// Where q sends +x.
inline Vec3 Right(Quat q) {
    return q * Vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace engine
