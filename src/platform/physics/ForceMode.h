// ForceMode: how AddForce and AddTorque turn their argument into a change of velocity.
#pragma once

#include "platform/scene/Fields.h"

namespace engine {

enum class ForceMode {
    Force,           // dv = F * dt / m over the next step
    Impulse,         // dv = F / m
    VelocityChange,  // dv = F
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, "Force", "Impulse", "VelocityChange");
