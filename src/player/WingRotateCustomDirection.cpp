// WingRotateCustomDirection: rotor spin.
#include "player/WingRotateCustomDirection.h"

#include "platform/math/Math.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace game {

// Turns the object a little each frame by speed times the frame time: at 10 degrees per second, a
// 0.05 s frame adds 0.5 degrees.
void WingRotateCustomDirection::Fields(engine::FieldVisitor& v) {
    v("direction", direction);
    v("speed", speed);
}

void WingRotateCustomDirection::Update() {
    engine::Transform& self = transform();
    const engine::Quat turn = engine::AngleAxis(speed * engine::Time::deltaTime(), direction);
    // The turn multiplies on the right, so it is about the object's own axis; normalising stops
    // rounding errors building up.
    self.SetLocalRotation(engine::Normalized(self.localRotation() * turn));
}

}  // namespace game
