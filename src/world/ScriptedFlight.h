// ScriptedFlight: the formula flight shared by building pieces and decorative props: a piece set off
// moves from its recorded start along its up (and side) direction under a constant pull and spins,
// with no rigid body.
#pragma once

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace game {

class ScriptedFlight : public engine::Component {
public:
    float initialVelocity = 10;         // V: speed along the up direction at the start
    float initialVelocityForward = 10;  // F: speed along the side direction at the start
    float gravity = -20;                // g: change of both speeds per second
    float lifespan = 6;
    float randomRotateSpeed = 0;  // S
    float elapsedTime = 0;        // t
    engine::Vec3 initialPosition{0.0f}, initialDirection{0.0f, 1.0f, 0.0f};
    engine::Quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 initial2ndPosition{0.0f};  // R: the side direction, zero for pieces without one
    bool active = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    /// P, U and Q from the current pose.
    void RecordStart();
    /// R: a random unit vector (zero when the draw is too short to point anywhere).
    void DrawSideDirection();
    /// Places the piece for flight time t with spin angle `spin` degrees; `side` adds the R term.
    void PlaceAt(float t, float spin, bool side);
    /// Adds this frame's game delta to t; true once t has reached the lifespan.
    bool Advance();
    /// Speed along the up direction at t.
    float VelocityAt(float t) const { return initialVelocity + gravity * t; }
};

}  // namespace game
