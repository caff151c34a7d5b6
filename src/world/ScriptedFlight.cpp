// ScriptedFlight: position P + U·v·t (+ R·f·t), rotation Q × Euler(a, a, a).
#include "world/ScriptedFlight.h"

#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace game {

// Computes a flight directly from elapsed time instead of accumulating steps, so RecordStart must
// run before PlaceAt. Subclasses call Advance to move the clock, then PlaceAt to pose the piece.
void ScriptedFlight::Fields(engine::FieldVisitor& v) {
    v("initialVelocity", initialVelocity);
    v("initialVelocityForward", initialVelocityForward);
    v("gravity", gravity);
    v("lifespan", lifespan);
    v("randomRotateSpeed", randomRotateSpeed);
}

void ScriptedFlight::RecordStart() {
    initialPosition = transform().position();
    initialDirection = transform().Up();
    initialRotation = transform().rotation();
}

void ScriptedFlight::DrawSideDirection() {
    initial2ndPosition = engine::Normalized(engine::Random::InsideUnitSphere());
}

bool ScriptedFlight::Advance() {
    elapsedTime += engine::Time::deltaTime();
    return elapsedTime >= lifespan;
}

// The distance is (V + g·t)·t: with V 10 and g -20 it peaks at 1.25 at t 0.25 and is back to 0 at
// t 0.5. The side term takes a tenth of the pull.
void ScriptedFlight::PlaceAt(float t, float spin, bool side) {
    engine::Vec3 position = initialPosition + initialDirection * (VelocityAt(t) * t);
    if (side) position += initial2ndPosition * ((initialVelocityForward + 0.1f * gravity * t) * t);
    transform().SetPosition(position);
    transform().SetRotation(initialRotation * engine::Euler(spin, spin, spin));
}

}  // namespace game
