// ThrowObjectController: a thrown object's end: at its first contact after release, or 8 s of game
// time after it was switched on, it ends the helicopter's camera swing once and switches off.
#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class ThrowObjectController : public engine::Component {
public:
    float lifeTime = 8;

    void Fields(engine::FieldVisitor& v) override { v("lifeTime", lifeTime); }
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool hasEnded() const { return ended_; }

private:
    void End();
    engine::Routine Expire(float seconds);
    bool ended_ = false;
};

}  // namespace game
