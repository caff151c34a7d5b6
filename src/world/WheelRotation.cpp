// WheelRotation: spins a wheel about its local x axis on game time.
#include "world/WheelRotation.h"

#include "platform/math/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace game {

void WheelRotation::Fields(engine::FieldVisitor& v) {
    v("speed", speed);
    v("time", time);
}

void WheelRotation::Update() {
    engine::Transform& t = object().transform();
    t.SetLocalRotation(t.localRotation() *
                       engine::AngleAxis(speed * engine::Time::deltaTime(), {1.0f, 0.0f, 0.0f}));
}

}  // namespace game
