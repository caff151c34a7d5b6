// WingRotateCustomDirection: spins a rotor about one of its own axes on game time.
#pragma once

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace game {

class WingRotateCustomDirection : public engine::Component {
public:
    engine::Vec3 direction{0.0f, 1.0f, 0.0f};
    float speed = 10;  // degrees per game second

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
};

}  // namespace game
