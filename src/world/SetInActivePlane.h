// SetInActivePlane: a clean-up volume that switches off whatever enters it, except the boss and traps.
#pragma once

#include "platform/scene/Component.h"

namespace game {

class SetInActivePlane : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
