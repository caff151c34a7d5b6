// LazerTrapActiveBehavior: a part of the laser trap that drops and tumbles each time the boss walks
// into it.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class LazerTrapActiveBehavior : public engine::Component {
public:
    static constexpr int kTorqueRange = 25;  // components drawn from -25..24

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
