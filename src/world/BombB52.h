// BombB52: a bomber's bomb that bursts on hitting an "Enemy", pushing every body around it.
#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace game {

class BombB52 : public engine::Component {
public:
    static constexpr float kEffectScale = 50;
    static constexpr float kForce = 3000;
    static constexpr float kForceRadius = 100;

    engine::TemplateRef bombB52_Effect;
    float bombRadius = 300;

    void Fields(engine::FieldVisitor& v) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine SwitchOffLater();
};

}  // namespace game
