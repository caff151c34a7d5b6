// Spline: a Catmull-Rom curve through points laid out in content, open or closed, evaluated by distance;
// SplineFollower moves its object along one at a speed.
#pragma once

#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace engine {

class Spline : public Component {
public:
    std::vector<Vec3> points;  // in the spline object's local space
    bool closed = false;

    void Fields(FieldVisitor& v) override {
        v("points", points);
        v("closed", closed);
    }

    /// World length of the curve.
    float length() const;
    /// World point at a distance along the curve (clamped on open splines, wrapped on closed ones).
    Vec3 EvaluateByDistance(float distance) const;
    /// Unit world direction of travel at a distance.
    Vec3 TangentByDistance(float distance) const;
    /// World point at t in [0, 1] of the curve's parameter (segments are equal in t).
    Vec3 Evaluate(float t) const;
    /// Call after changing points from code.
    void MarkChanged() { cacheValid_ = false; }

private:
    Vec3 LocalPoint(float t) const;
    float ParameterAt(float distance) const;
    void Rebuild() const;

    mutable bool cacheValid_ = false;
    mutable Mat4 cachedMatrix_{1.0f};
    mutable std::vector<float> cumulative_;  // world distance at each sample
};

enum class SplineWrap { Loop, Clamp, PingPong };

class SplineFollower : public Component {
public:
    Ref<Spline> spline;
    bool follow = true;  // the follow switch: when off the object stays where it is
    float speed = 1;     // world units per second of game time
    float distance = 0;  // travelled so far
    SplineWrap wrap = SplineWrap::Loop;
    bool faceDirection = true;

    void Fields(FieldVisitor& v) override {
        v("spline", spline);
        v("follow", follow);
        v("speed", speed);
        v("distance", distance);
        v("wrap", wrap);
        v("faceDirection", faceDirection);
    }
    void Update() override;

private:
    float direction_ = 1;  // ping-pong heading
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SplineWrap, "Loop", "Clamp", "PingPong");
